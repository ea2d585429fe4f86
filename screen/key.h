// A key as the program sees it: PC keyboard codes. An ordinary key is its
// character code (1..255); a special key is code 0 with a second code.
#pragma once

#include <cstdint>

namespace qv::screen {

struct Key {
  std::uint8_t code = 0;  // character code, 0 for a special key
  std::uint8_t scan = 0;  // second code of a special key

  bool special() const { return code == 0; }
  bool operator==(const Key&) const = default;

  static constexpr Key ch(std::uint8_t c) { return Key{c, 0}; }
  static constexpr Key sp(std::uint8_t s) { return Key{0, s}; }
};

// Character codes with a meaning of their own.
namespace chars {
constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t tab = 9;
constexpr std::uint8_t ctrl_enter = 10;
constexpr std::uint8_t enter = 13;
constexpr std::uint8_t esc = 27;
constexpr std::uint8_t ctrl_backspace = 127;
}  // namespace chars

// Second codes of the special keys.
namespace scan {
constexpr std::uint8_t zero = 0;  // 0,0 from the keyboard counts as ALT-X
constexpr std::uint8_t shift_tab = 15;
constexpr std::uint8_t alt_x = 45;
constexpr std::uint8_t f1 = 59;  // F1..F10 are 59..68
constexpr std::uint8_t f2 = 60;
constexpr std::uint8_t f10 = 68;
constexpr std::uint8_t home = 71;
constexpr std::uint8_t up = 72;
constexpr std::uint8_t pgup = 73;
constexpr std::uint8_t left = 75;
constexpr std::uint8_t right = 77;
constexpr std::uint8_t end = 79;
constexpr std::uint8_t down = 80;
constexpr std::uint8_t pgdn = 81;
constexpr std::uint8_t ins = 82;
constexpr std::uint8_t del = 83;
}  // namespace scan

inline bool is_alt_x(Key k) { return k.code == 0 && (k.scan == scan::alt_x || k.scan == scan::zero); }

}  // namespace qv::screen
