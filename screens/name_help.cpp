/*
 * Lays names out in columns under a heading, within a given width and number of lines. The heading
 * uses one line; names beyond the room left are dropped from the end of the list.
 */
#include "screens/name_help.h"

#include <algorithm>

namespace qv::screens {

namespace {
constexpr int kNameColumn = 7;  // a 5-character name and two blanks
}

std::vector<std::string> name_help_lines(const std::vector<std::string>& names, int width, int max_lines) {
  std::vector<std::string> lines;
  if (max_lines < 1) return lines;
  if (names.empty()) {
    lines.push_back(std::string("DATAZ holds no name a field can take.").substr(0, static_cast<std::size_t>(std::max(width, 0))));
    return lines;
  }
  // Names are 5 characters, so a line of any useful width holds at least one.
  const std::size_t per_line = static_cast<std::size_t>(std::max(1, (width + 2) / kNameColumn));
  // The last name on a line needs no blanks after it, hence width + 2 above. With width 40 and 4
  // lines, 42 / 7 gives 6 names a line and room for 18; of 20 names the heading then says 18 of
  // 20. With one line only the heading is left.
  const std::size_t room = per_line * static_cast<std::size_t>(max_lines - 1);
  const std::size_t shown = std::min(names.size(), room);
  std::string heading = "Names in DATAZ:";
  if (shown < names.size())
    heading = "Names in DATAZ, " + std::to_string(shown) + " of " + std::to_string(names.size()) + ":";
  lines.push_back(heading.substr(0, static_cast<std::size_t>(std::max(width, 0))));
  for (std::size_t i = 0; i < shown; i += per_line) {
    std::string line;
    for (std::size_t j = i; j < std::min(shown, i + per_line); ++j) {
      if (j > i) line += "  ";
      line += names[j];
    }
    lines.push_back(line.substr(0, static_cast<std::size_t>(std::max(width, 0))));
  }
  return lines;
}

}  // namespace qv::screens
