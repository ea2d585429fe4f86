// The money-market and model entries: a figure typed into a field of 5
// characters and read with atof. A text that is not a plain decimal number,
// or a figure no screen can show, or a money-market share above 100, is
// refused at its field and asked again.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/limits.h"
#include "model/typed_figure.h"
#include "screen/screen.h"
#include "screens/field_help_texts.h"

namespace qv::screens {

// Whether atof of `text` is a figure the plan can work with and show: finite
// and less than 1,000,000 in size ("inf", "nan" and "1e30" all fit the field).
bool figure_in_range(const char* text);

// Whether `text` is blanks alone, or a plain decimal number: optional blanks,
// an optional sign, digits with at most one decimal point and at least one
// digit, optional blanks. "12abc", "1e3", "4,5" and "40%" are not; atof
// would read them as a part of what was meant, or as 0.
bool plain_number(const char* text);

// What a field holds: any figure, or a money-market share in percent, which
// cannot be more than the whole.
using FigureKind = TypedFigure;

// The message that refuses `text` for a field of `kind`, or nullptr when it
// is taken. A blank field is taken, as 0.
const char* figure_refusal(const char* text, FigureKind kind);

// What refuses a field's text: the message, or no value when it is taken.
using FieldCheck = std::function<std::optional<std::string>(const char* text)>;

// Field entry of `width` characters into `field` (width + 1 bytes) at
// toolkit (row, col), repeated while `check` refuses the text typed: the
// reason stands on line 25 until the next key, and the field is asked again
// with the value it had before. F1 there shows `help`'s lines.
void prompt_checked(screen::Screen& io, char* field, int width, int row, int col, HelpField help,
                    const FieldCheck& check);

// Field entry of 5 characters into `field` at toolkit (row, col), repeated
// while the text typed is refused: the reason stands on line 25 until the
// next key, and the field is asked again with the value it had before. F1
// there shows `help`'s lines.
void prompt_figure(screen::Screen& io, FigureField& field, int row, int col, HelpField help,
                   FigureKind kind = FigureKind::figure);

}  // namespace qv::screens
