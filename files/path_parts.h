// The two parts of a path the file layer opens by: the folder a name lies
// in (the current one for a bare name) and the name within it.
#pragma once

#include <string>
#include <string_view>

namespace qv::files {

// "a/b/AB  1" -> "a/b"; "/AB  1" -> "/"; "AB  1" -> ".".
inline std::string folder_of(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

// "a/b/AB  1" -> "AB  1"; a bare name is its own.
inline std::string_view base_of(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace qv::files
