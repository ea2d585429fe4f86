// Copying a few characters without a library call: two fixed-size copies
// that overlap in the middle, which the compiler turns into a pair of plain
// moves. A loop of single characters would be turned back into a call to
// memcpy, whose set-up costs more than a field of six characters.
#pragma once

#include <cstddef>
#include <cstring>

namespace qv {

// Copies `n` characters, at most 32, from `from` to `to`; reads and writes
// exactly those characters.
inline void copy_short(char* to, const char* from, std::size_t n) {
  if (n >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n >= 2) {
    std::memcpy(to, from, 2);
    std::memcpy(to + n - 2, from + n - 2, 2);
  } else if (n == 1) {
    *to = *from;
  }
}

}  // namespace qv
