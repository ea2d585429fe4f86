// Writing the page into one string: each piece is appended where it goes,
// without the temporary strings that a chain of + builds on the way.
#pragma once

#include <string>
#include <string_view>

namespace qv::report {

// Appends the parts in order: literals, strings and figure texts alike.
template <class... Parts>
void append(std::string& out, const Parts&... parts) {
  (out.append(std::string_view(parts)), ...);
}

// The parts joined into a string of their own.
template <class... Parts>
std::string joined(const Parts&... parts) {
  std::string out;
  append(out, parts...);
  return out;
}

}  // namespace qv::report
