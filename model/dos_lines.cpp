#include "model/dos_lines.h"

namespace qv {

std::vector<std::string> split_dos_text(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool any = false;
  for (char c : bytes) {
    if (c == kCtrlZ) break;
    any = true;
    if (c == '\r') continue;
    if (c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      continue;
    }
    line.push_back(c);
  }
  // The last line needs no line end; an empty file has no lines.
  if (any && (!line.empty() || lines.empty())) lines.push_back(std::move(line));
  return lines;
}

}  // namespace qv
