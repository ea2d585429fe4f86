// The size of the program's one screen, 80 columns by 25 lines, which the
// screen model holds and every captured screen and report appendix line keeps.
#pragma once

namespace qv {

constexpr int kColumns = 80;
constexpr int kLines = 25;

}  // namespace qv
