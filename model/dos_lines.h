// DOS text held in memory: lines end in CR LF; on reading, CR characters are
// dropped and a Ctrl-Z ends the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr char kCtrlZ = 0x1A;  // ends a DOS text

// The lines of DOS text held in memory: CR dropped, LF ends a line, Ctrl-Z
// ends the text; the last line needs no line end.
std::vector<std::string> split_dos_text(std::string_view bytes);

}  // namespace qv
