// The few terminfo calls the terminal backend needs, behind plain names (the
// terminfo header defines capability names as macros, which would clash with
// ordinary code).
#pragma once

#include <optional>
#include <string>

namespace qv::screen::terminfo {

// Reads the description of the terminal named `term` (by default the one
// the environment names) for the terminal on `fd`, in place of any read
// before; false when there is none.
bool setup(int fd, const char* term = nullptr);

// A string capability with no parameters, padding applied; no value when
// the terminal lacks it.
std::optional<std::string> string(const char* name);
// A string capability as the description holds it, parameters and padding
// not applied.
std::optional<std::string> raw_string(const char* name);
// A string capability applied to one or two parameters, padding applied.
std::optional<std::string> with_params(const char* name, int p1, int p2 = 0);
// A capability string (as raw_string() gives it) applied to one or two
// parameters, padding applied.
std::optional<std::string> apply(const char* capability, int p1, int p2 = 0);
// A numeric capability, -1 when absent.
int number(const char* name);
// A boolean capability.
bool flag(const char* name);

}  // namespace qv::screen::terminfo
