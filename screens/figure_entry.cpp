#include "screens/figure_entry.h"

#include <cmath>
#include <cstring>

#include "model/decimal_reading.h"
#include "model/plain_number.h"

namespace qv::screens {

namespace {
constexpr int kFigureFieldLength = 5;
constexpr double kFigureLimit = 1000000.0;
constexpr double kWholeShare = 100.0;

}  // namespace

bool figure_in_range(const char* text) {
  // The same conversion as every reader of these fields uses.
  const double value = decimal_text_value(text);
  return std::isfinite(value) && std::fabs(value) < kFigureLimit;
}

bool plain_number(const char* text) { return plain_number_text(text); }

const char* figure_refusal(const char* text, FigureKind kind) {
  if (!figure_in_range(text)) return "NUMBER OUT OF RANGE - PLEASE RE-ENTER";
  if (!plain_number(text)) return "NOT A NUMBER - PLEASE RE-ENTER";
  // A share of 0 or less means no money market; more than the whole would
  // hold the investments short to pay for it.
  if (kind == FigureKind::share && decimal_text_value(text) > kWholeShare)
    return "SHARE MUST BE 100 OR LESS - PLEASE RE-ENTER";
  return nullptr;
}

void prompt_checked(screen::Screen& io, char* field, int width, int row, int col, HelpField help,
                    const FieldCheck& check) {
  const FieldHelpShown shown(io, help);
  const std::string before(field, static_cast<std::size_t>(width) + 1);
  for (;;) {
    io.prompt(field, width, row, col);
    const std::optional<std::string> refusal = check(field);
    if (!refusal) return;
    std::memcpy(field, before.data(), before.size());
    io.message_until_next_key(refusal->c_str());
  }
}

void prompt_figure(screen::Screen& io, FigureField& field, int row, int col, HelpField help, FigureKind kind) {
  static_assert(sizeof(FigureField) > kFigureFieldLength);
  prompt_checked(io, field, kFigureFieldLength, row, col, help, [kind](const char* text) -> std::optional<std::string> {
    const char* refusal = figure_refusal(text, kind);
    if (refusal == nullptr) return std::nullopt;
    return refusal;
  });
}

}  // namespace qv::screens
