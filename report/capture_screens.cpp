/*
 * Cuts capture text into lines and groups them into screens of 24, keeping a shorter last one.
 */
#include "report/capture_screens.h"

#include <utility>

namespace qv::report {

namespace {
constexpr std::size_t kLinesPerScreen = 24;
}

std::vector<CapturedScreen> screens_from_capture(std::string_view bytes) {
  std::vector<CapturedScreen> screens;
  CapturedScreen current;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // Without a final newline the rest is the last line; npos + 1 would wrap to 0 and repeat it
    // forever.
    bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    current.emplace_back(line);
    if (current.size() == kLinesPerScreen) {
      screens.push_back(std::move(current));
      // A moved-from vector has no guaranteed contents, so it is emptied before reuse.
      current.clear();
    }
  }
  if (!current.empty()) screens.push_back(std::move(current));
  return screens;
}

}  // namespace qv::report
