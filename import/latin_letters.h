// The base letters of the accented Latin letters that headers in Western
// and Central European languages hold, for names of printable ASCII only.
#pragma once

#include <string_view>

namespace qv::import {

// The capital base letters of `c` ("U" for "Ü" and "ü", "SS" for "ß", "AE"
// for "Æ"), from Latin-1 and Latin Extended-A and the Romanian comma
// letters; empty for any other character.
std::string_view base_letters(char32_t c);

}  // namespace qv::import
