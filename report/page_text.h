// Writing the page into one string: each piece is appended where it goes,
// without the temporary strings that a chain of + builds on the way.
#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

namespace qv::report {

namespace text_parts {
// A part's text. A character array is taken for a literal: its text is all
// of it but the closing NUL, known when the page is compiled (a buffer goes
// in as a string_view of what it holds).
template <class Part>
std::string_view text_of(const Part& part) {
  if constexpr (std::is_array_v<Part>)
    return std::string_view(part, std::size(part) - 1);
  else
    return std::string_view(part);
}
}  // namespace text_parts

// Appends the parts in order: literals, strings and figure texts alike. The
// string grows once for all of them, and each is copied into its place. (A
// long text on its own, such as a whole drawing, goes in with += instead,
// which copies it without clearing its room first.)
template <class... Parts>
void append(std::string& out, const Parts&... parts) {
  const std::string_view texts[] = {text_parts::text_of(parts)...};
  std::size_t at = out.size();
  std::size_t size = at;
  for (std::string_view text : texts) size += text.size();
  out.resize(size);
  for (std::string_view text : texts) at += text.copy(out.data() + at, text.size());
}

// The parts joined into a string of their own.
template <class... Parts>
std::string joined(const Parts&... parts) {
  std::string out;
  append(out, parts...);
  return out;
}

}  // namespace qv::report
