// The few terminfo calls the terminal backend needs, behind plain names (the
// terminfo header defines capability names as macros, which would clash with
// ordinary code).
#pragma once

#include <optional>
#include <string>

namespace qv::screen::terminfo {

// Reads the description of the terminal named by the environment for the
// terminal on `fd`; false when there is none.
bool setup(int fd);

// A string capability with no parameters, padding applied; no value when
// the terminal lacks it.
std::optional<std::string> string(const char* name);
// A string capability applied to one or two parameters, padding applied.
std::optional<std::string> with_params(const char* name, int p1, int p2 = 0);
// A numeric capability, -1 when absent.
int number(const char* name);
// A boolean capability.
bool flag(const char* name);

}  // namespace qv::screen::terminfo
