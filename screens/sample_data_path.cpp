/*
 * Looks for the sample in two places, the installed one first, and cuts the answer into screen
 * rows. An empty path means not found throughout, and gives no rows.
 */
#include "screens/sample_data_path.h"

#include <system_error>

namespace qv::screens {

namespace {
// With the error code overload, a path that cannot be examined counts as no file instead of
// throwing.
bool is_file(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

std::string sample_data_path(const std::filesystem::path& program, const std::filesystem::path& source_copy) {
  if (!program.empty()) {
    // For /usr/bin/x this gives /usr/share/quorvant/DATAZ; the ".." is resolved in the text alone.
    const std::filesystem::path installed =
        (program.parent_path() / ".." / "share" / "quorvant" / "DATAZ").lexically_normal();
    if (is_file(installed)) return installed.string();
  }
  if (!source_copy.empty() && is_file(source_copy)) return source_copy.string();
  return {};
}

std::string sample_data_path() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
#ifdef QUORVANT_SOURCE_SAMPLE
  const std::filesystem::path source_copy = QUORVANT_SOURCE_SAMPLE;
#else
  const std::filesystem::path source_copy;
#endif
  // If the link cannot be read, an empty program path skips the installed place.
  return sample_data_path(ec ? std::filesystem::path() : program, source_copy);
}

std::vector<std::string> sample_lines(const std::string& path, std::size_t width) {
  std::vector<std::string> lines;
  // A zero width would keep the loop below from advancing.
  if (path.empty() || width == 0) return lines;
  const std::string text = "A SAMPLE IS IN " + path;
  for (std::size_t at = 0; at < text.size(); at += width) lines.push_back(text.substr(at, width));
  return lines;
}

}  // namespace qv::screens
