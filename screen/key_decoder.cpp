#include "screen/key_decoder.h"

#include "model/cp437.h"

namespace qv::screen {

namespace {

constexpr std::uint8_t kEsc = 0x1b;
constexpr std::uint8_t kDel = 0x7f;
constexpr std::uint8_t kCtrlH = 0x08;
constexpr std::uint8_t kCtrlU = 0x15;

// PC scan codes of Alt with a letter, 'A'..'Z'.
constexpr std::array<std::uint8_t, 26> kAltLetter = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A..M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N..Z
};

std::optional<Key> alt_key(std::uint8_t byte) {
  if (byte >= 'a' && byte <= 'z') return Key::sp(kAltLetter[byte - 'a']);
  if (byte >= 'A' && byte <= 'Z') return Key::sp(kAltLetter[byte - 'A']);
  if (byte >= '1' && byte <= '9') return Key::sp(static_cast<std::uint8_t>(120 + (byte - '1')));
  if (byte == '0') return Key::sp(129);
  return std::nullopt;
}

// Keys named by a number, as in ESC [ 3 ~ (VT220, xterm, rxvt, Linux console).
std::optional<Key> numbered_key(int number) {
  switch (number) {
    case 1: case 7: return Key::sp(scan::home);
    case 2: return Key::sp(scan::ins);
    case 3: return Key::sp(scan::del);
    case 4: case 8: return Key::sp(scan::end);
    case 5: return Key::sp(scan::pgup);
    case 6: return Key::sp(scan::pgdn);
    default: break;
  }
  if (number >= 11 && number <= 15) return Key::sp(static_cast<std::uint8_t>(scan::f1 + (number - 11)));
  if (number >= 17 && number <= 21) return Key::sp(static_cast<std::uint8_t>(scan::f1 + 5 + (number - 17)));
  return std::nullopt;  // F11, F12 and beyond have no code here
}

// Final letters shared by CSI and SS3 forms: cursor keys, Home, End, F1..F4.
std::optional<Key> lettered_key(std::uint8_t final_byte) {
  switch (final_byte) {
    case 'A': return Key::sp(scan::up);
    case 'B': return Key::sp(scan::down);
    case 'C': return Key::sp(scan::right);
    case 'D': return Key::sp(scan::left);
    case 'H': return Key::sp(scan::home);
    case 'F': return Key::sp(scan::end);
    case 'P': return Key::sp(scan::f1);
    case 'Q': return Key::sp(scan::f2);
    case 'R': return Key::sp(static_cast<std::uint8_t>(scan::f1 + 2));
    case 'S': return Key::sp(static_cast<std::uint8_t>(scan::f1 + 3));
    default: return std::nullopt;
  }
}

bool digits_and_semicolons(const char* text, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!((text[i] >= '0' && text[i] <= '9') || text[i] == ';')) return false;
  }
  return true;
}

// The first number of a parameter list ("3;5" gives 3); -1 when there is none.
int first_number(const char* text, std::size_t count) {
  int value = -1;
  for (std::size_t i = 0; i < count && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = (value < 0 ? 0 : value * 10) + (text[i] - '0');
    if (value > 9999) return -1;  // no key has such a number
  }
  return value;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, int elapsed_ms) {
  elapse(elapsed_ms);
  for (char c : bytes) {
    process(static_cast<std::uint8_t>(c));
    idle_ms_ = 0;
  }
}

void KeyDecoder::elapse(int elapsed_ms) {
  if (state_ == State::ground) return;
  // Any gap at least as long as the longest delay decides, so the sum stays small.
  if (elapsed_ms > 0) idle_ms_ += elapsed_ms < kSequenceDelayMs ? elapsed_ms : kSequenceDelayMs;
  if (idle_ms_ >= delay_ms()) decide_held();
}

void KeyDecoder::finish() {
  if (state_ != State::ground) decide_held();
}

std::optional<Key> KeyDecoder::next() {
  if (keys_.empty()) return std::nullopt;
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

int KeyDecoder::ms_until_decided() const {
  if (state_ == State::ground) return -1;
  const int left = delay_ms() - idle_ms_;
  return left > 0 ? left : 0;
}

int KeyDecoder::delay_ms() const {
  // Only a lone ESC, and ESC O (Alt-O or the start of an SS3 key), are
  // ambiguous; a begun sequence can only be waited for.
  if (state_ == State::escape || (state_ == State::ss3 && param_count_ == 0)) return kEscapeDelayMs;
  return kSequenceDelayMs;
}

void KeyDecoder::decide_held() {
  if (state_ == State::escape) emit(Key::ch(chars::esc));
  if (state_ == State::ss3 && param_count_ == 0) emit(Key::sp(24));  // Alt-O
  // A sequence or character cut short is dropped.
  state_ = State::ground;
  idle_ms_ = 0;
}

void KeyDecoder::process(std::uint8_t byte) {
  switch (state_) {
    case State::ground: return ground(byte);
    case State::escape: return after_escape(byte);
    case State::csi: return in_csi(byte);
    case State::ss3: return in_ss3(byte);
    case State::utf8: return in_utf8(byte);
  }
}

void KeyDecoder::ground(std::uint8_t byte) {
  if (byte == kEsc) {
    state_ = State::escape;
    return;
  }
  if (byte < 0x80) {
    if (byte == 0) return emit(Key::sp(scan::zero));
    if (byte == backspace_) return emit(Key::ch(chars::backspace));
    if (byte == kDel || byte == kCtrlH || byte == kCtrlU) return emit(Key::ch(chars::ctrl_backspace));
    // Printable ASCII, CR (Enter), LF (Ctrl-Enter), Tab and the other
    // control characters, Ctrl-C included, are keys as they are.
    return emit(Key::ch(byte));
  }
  // The first byte of a UTF-8 character; a stray continuation byte or a
  // byte that starts no valid character is dropped.
  if (byte >= 0xC2 && byte <= 0xDF) {
    code_point_ = byte & 0x1F, continuation_left_ = 1, lowest_ = 0x80;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    code_point_ = byte & 0x0F, continuation_left_ = 2, lowest_ = 0x800;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    code_point_ = byte & 0x07, continuation_left_ = 3, lowest_ = 0x10000;
  } else {
    return;
  }
  state_ = State::utf8;
}

void KeyDecoder::after_escape(std::uint8_t byte) {
  param_count_ = 0;
  overlong_ = false;
  if (byte == '[') {
    state_ = State::csi;
    return;
  }
  if (byte == 'O') {
    state_ = State::ss3;
    return;
  }
  if (byte == kEsc) {
    // The first ESC stood alone; the second may begin a sequence.
    emit(Key::ch(chars::esc));
    return;
  }
  state_ = State::ground;
  if (auto key = alt_key(byte)) return emit(*key);
  // Alt with a key that has no Alt code here (Enter, Backspace, punctuation,
  // a character beyond ASCII): Esc, then the key itself, so nothing typed is lost.
  emit(Key::ch(chars::esc));
  ground(byte);
}

void KeyDecoder::in_csi(std::uint8_t byte) {
  // The Linux console's F1..F5 are ESC [ [ A .. ESC [ [ E.
  if (byte == '[' && param_count_ == 0 && !overlong_) {
    params_[param_count_++] = '[';
    return;
  }
  // rxvt ends Shift-modified editing keys with '$' (ESC [ 2 $).
  const bool rxvt_shift_final = byte == '$' && param_count_ > 0 && digits_and_semicolons(params_.data(), param_count_);
  if (byte >= 0x20 && byte <= 0x3F && !rxvt_shift_final) {
    if (param_count_ < params_.size()) {
      params_[param_count_++] = static_cast<char>(byte);
    } else {
      overlong_ = true;
    }
    return;
  }
  if (!(byte >= 0x40 && byte <= 0x7E) && !rxvt_shift_final) {
    // Not part of any sequence: the sequence is dropped and the byte read
    // afresh.
    state_ = State::ground;
    return ground(byte);
  }
  state_ = State::ground;
  if (overlong_) return;
  if (param_count_ == 1 && params_[0] == '[') {
    if (byte >= 'A' && byte <= 'E') emit(Key::sp(static_cast<std::uint8_t>(scan::f1 + (byte - 'A'))));
    return;
  }
  if (!digits_and_semicolons(params_.data(), param_count_)) return;  // private forms: mouse, focus, ...
  if (byte == 'Z') return emit(Key::sp(scan::shift_tab));
  if (byte == '~' || byte == '^' || byte == '@' || byte == '$') {
    if (auto key = numbered_key(first_number(params_.data(), param_count_))) emit(*key);
    return;
  }
  if (auto key = lettered_key(byte)) emit(*key);
}

void KeyDecoder::in_ss3(std::uint8_t byte) {
  // Modifier digits (ESC O 5 A, ESC O 1 ; 2 P) are passed over.
  if ((byte >= '0' && byte <= '9') || byte == ';') {
    if (param_count_ < params_.size()) {
      params_[param_count_++] = static_cast<char>(byte);
      return;
    }
    state_ = State::ground;  // far too long: dropped
    return;
  }
  if (!(byte >= 0x40 && byte <= 0x7E)) {
    state_ = State::ground;
    return ground(byte);
  }
  state_ = State::ground;
  if (byte == 'M') return emit(Key::ch(chars::enter));  // keypad Enter
  // Keypad characters in application mode: ESC O j .. ESC O y.
  if (byte >= 'j' && byte <= 'y') return emit(Key::ch(static_cast<std::uint8_t>("*+,-./0123456789"[byte - 'j'])));
  if (auto key = lettered_key(byte)) emit(*key);
}

void KeyDecoder::in_utf8(std::uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    // A character cut short is dropped; the byte is read afresh.
    state_ = State::ground;
    return ground(byte);
  }
  code_point_ = (code_point_ << 6) | (byte & 0x3F);
  if (--continuation_left_ > 0) return;
  state_ = State::ground;
  const bool valid = code_point_ >= lowest_ && code_point_ <= 0x10FFFF && !(code_point_ >= 0xD800 && code_point_ <= 0xDFFF);
  if (!valid) return;
  if (auto code = cp437::from_unicode(code_point_)) emit(Key::ch(*code));
}

}  // namespace qv::screen
