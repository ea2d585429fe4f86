// Writing the page into one string: each piece is appended where it goes,
// without the temporary strings that a chain of + builds on the way.
#pragma once

#include <cassert>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace qv::report {

namespace text_parts {
// A part's text. A constant character array is a literal: all of it but
// its closing NUL, a length known when the page is compiled. Any other
// character array is a buffer, whose text ends at its first NUL and never
// runs past the array.
template <class Part>
std::string_view text_of(Part&& part) {
  using Type = std::remove_reference_t<Part>;
  if constexpr (std::is_array_v<Type> && std::is_const_v<std::remove_extent_t<Type>>) {
    assert(part[std::size(part) - 1] == '\0');
    return std::string_view(part, std::size(part) - 1);
  } else if constexpr (std::is_array_v<Type>) {
    const std::string_view whole(part, std::size(part));
    return whole.substr(0, whole.find('\0'));
  } else {
    return std::string_view(part);
  }
}
}  // namespace text_parts

// Appends the parts in order: literals, strings and figure texts alike. The
// string grows once for all of them, and each is copied into its place. (A
// long text on its own, such as a whole drawing, goes in with += instead,
// which copies it without clearing its room first.)
template <class... Parts>
void append(std::string& out, Parts&&... parts) {
  const std::string_view texts[] = {text_parts::text_of(std::forward<Parts>(parts))...};
  std::size_t at = out.size();
  std::size_t size = at;
  for (std::string_view text : texts) size += text.size();
  out.resize(size);
  for (std::string_view text : texts) at += text.copy(out.data() + at, text.size());
}

// The parts joined into a string of their own.
template <class... Parts>
std::string joined(Parts&&... parts) {
  std::string out;
  append(out, std::forward<Parts>(parts)...);
  return out;
}

}  // namespace qv::report
