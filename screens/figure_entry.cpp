/*
 * Repeats a field entry until a check takes its text. The figure prompt supplies the typed-figure
 * rules as that check, and the three small functions above hand their text straight to the model's
 * rules.
 */
#include "screens/figure_entry.h"

#include <cstring>

#include "model/plain_number.h"

namespace qv::screens {

bool figure_in_range(const char* text) { return typed_figure_in_range(text); }

bool plain_number(const char* text) { return plain_number_text(text); }

const char* figure_refusal(const char* text, FigureKind kind) { return typed_figure_refusal(text, kind); }

void prompt_checked(screen::Screen& io, char* field, int width, int row, int col, HelpField help,
                    const FieldCheck& check) {
  const FieldHelpShown shown(io, help);
  // Copied by count rather than up to the terminator, so field must have width + 1 readable bytes.
  const std::string before(field, static_cast<std::size_t>(width) + 1);
  for (;;) {
    io.prompt(field, width, row, col);
    const std::optional<std::string> refusal = check(field);
    if (!refusal) return;
    // The old value goes back before the message, so the next round of the loop prompts with it
    // and not with the refused text.
    std::memcpy(field, before.data(), before.size());
    io.message_until_next_key(refusal->c_str());
  }
}

void prompt_figure(screen::Screen& io, FigureField& field, int row, int col, HelpField help, FigureKind kind) {
  static_assert(sizeof(FigureField) > kTypedFigureLength);
  prompt_checked(io, field, kTypedFigureLength, row, col, help, [kind](const char* text) -> std::optional<std::string> {
    const char* refusal = figure_refusal(text, kind);
    if (refusal == nullptr) return std::nullopt;
    return refusal;
  });
}

}  // namespace qv::screens
