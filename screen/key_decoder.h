// Turns the bytes a terminal sends into PC key codes. Pure: bytes and the
// time that passed between them go in, keys come out; no terminal is touched,
// so the real terminal and a script on standard input decode alike.
//
// What a terminal key gives:
//   Enter (CR) -> 13; Ctrl-J (LF) -> 10, the key for Ctrl-Enter, which most
//   terminals send as a plain CR; Tab -> 9; Shift-Tab (ESC [ Z) -> 0,15.
//   Backspace (the byte the terminal names for it, DEL by default) -> 8; the
//   other of DEL and ^H, and Ctrl-U, -> 127, the key for Ctrl-Backspace.
//   ESC x or ESC X (Alt-X on a terminal whose Alt key sends ESC) -> 0,45;
//   a NUL byte (Ctrl-Space, Ctrl-@) -> 0,0, which also counts as ALT-X.
//   ESC and another letter or a digit -> the PC's Alt-letter/Alt-digit code;
//   ESC and any other byte -> Esc, then that byte's key; ESC ESC -> Esc, and
//   the second ESC starts afresh.
//   A lone ESC -> 27 once kEscapeDelayMs pass with no byte after it.
//   Cursor keys, Home, End, Ins, Del, PgUp, PgDn and F1..F10 in their xterm,
//   rxvt, VT220 and Linux console forms, modifiers ignored.
//   UTF-8 characters -> their code page 437 code.
// Unknown sequences (F11, F12, mouse reports, ...) and characters with no
// code page 437 code are dropped: they never reach the program as keys.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "screen/key.h"

namespace qv::screen {

class KeyDecoder {
 public:
  // How long an ESC waits for a following byte before it counts as Esc.
  static constexpr int kEscapeDelayMs = 30;
  // How long the rest of a begun sequence or UTF-8 character may take before
  // the part received is dropped; longer, as nothing else can be meant.
  static constexpr int kSequenceDelayMs = 250;

  // `backspace_byte` is what the terminal sends for Backspace: DEL or ^H.
  explicit KeyDecoder(std::uint8_t backspace_byte = 0x7f) : backspace_(backspace_byte) {}

  // Bytes that arrived together, `elapsed_ms` after the previous feed() or
  // elapse().
  void feed(std::string_view bytes, int elapsed_ms = 0);
  // Time that passed with no input.
  void elapse(int elapsed_ms);
  // The input has ended: whatever is held back is decided now.
  void finish();

  // The next decoded key, oldest first.
  std::optional<Key> next();

  // Milliseconds until the bytes held back are decided without further
  // input; -1 when nothing is held back.
  int ms_until_decided() const;

 private:
  enum class State { ground, escape, csi, ss3, utf8 };

  void process(std::uint8_t byte);
  void ground(std::uint8_t byte);
  void after_escape(std::uint8_t byte);
  void in_csi(std::uint8_t byte);
  void in_ss3(std::uint8_t byte);
  void in_utf8(std::uint8_t byte);
  void decide_held();
  void emit(Key key) { keys_.push_back(key); }
  int delay_ms() const;

  std::uint8_t backspace_;
  State state_ = State::ground;
  int idle_ms_ = 0;  // time since the last byte while something is held back

  // Parameter and intermediate bytes of a CSI or SS3 sequence; a longer one
  // is read to its end and dropped.
  std::array<char, 16> params_{};
  std::size_t param_count_ = 0;
  bool overlong_ = false;

  // UTF-8 character being gathered.
  char32_t code_point_ = 0;
  int continuation_left_ = 0;
  char32_t lowest_ = 0;  // smallest code point this length may encode

  std::deque<Key> keys_;
};

}  // namespace qv::screen
