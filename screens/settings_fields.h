// The fields of the client settings screens: a field's text in a buffer of
// its width, filled from a stored figure, read back without its blanks,
// drawn in reverse video until it is reached, and entered with its checks.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "model/plain_number.h"
#include "screen/screen.h"
#include "screens/field_help_texts.h"
#include "screens/figure_entry.h"

namespace qv::screens {

// The toolkit row of a screen line (a toolkit row is the line above it).
inline int row_of(int line) { return line - 1; }

// One field's text, in a buffer of its width and its terminator: no text
// typed or read can reach beyond it.
template <int Width>
struct FieldText {
  static constexpr int width = Width;
  char text[Width + 1] = {};
};

// A stored figure into its field. The file keeps two decimals, which a
// field of a whole figure's width cannot always hold ("999999.00" for a
// target typed as 999999): zeros after the point that do not change the
// figure are left out. False when the figure still does not fit.
template <int Width>
bool fill(FieldText<Width>& field, std::string_view stored) {
  std::string text(without_blanks(stored));
  if (text.size() > static_cast<std::size_t>(Width) && text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text.size() > static_cast<std::size_t>(Width)) return false;
  std::memcpy(field.text, text.c_str(), text.size() + 1);
  return true;
}

template <int Width>
std::string text_of(const FieldText<Width>& field) {
  return std::string(without_blanks(std::string_view(field.text, strnlen(field.text, Width))));
}

template <int Width>
void show_field(screen::Screen& io, const FieldText<Width>& field, int line, int col) {
  char shown[Width + 1];
  std::snprintf(shown, sizeof shown, "%-*.*s", Width, Width, field.text);
  io.display(shown, row_of(line), col, screen::reverse);
}

template <int Width>
void enter(screen::Screen& io, FieldText<Width>& field, int line, int col, HelpField help, const FieldCheck& check) {
  prompt_checked(io, field.text, Width, row_of(line), col, help, check);
}

}  // namespace qv::screens
