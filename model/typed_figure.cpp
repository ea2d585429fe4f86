#include "model/typed_figure.h"

#include <cmath>

#include "model/decimal_reading.h"
#include "model/plain_number.h"

namespace qv {

namespace {
constexpr double kFigureLimit = 1000000.0;
constexpr double kWholeShare = 100.0;
}  // namespace

bool typed_figure_in_range(std::string_view text) {
  // The same conversion as every reader of these fields uses.
  const double value = decimal_text_value(text);
  return std::isfinite(value) && std::fabs(value) < kFigureLimit;
}

const char* typed_figure_refusal(std::string_view text, TypedFigure kind) {
  if (!typed_figure_in_range(text)) return "NUMBER OUT OF RANGE - PLEASE RE-ENTER";
  if (!plain_number_text(text)) return "NOT A NUMBER - PLEASE RE-ENTER";
  // A share of 0 or less means no money market; more than the whole would
  // hold the investments short to pay for it.
  if (kind == TypedFigure::share && decimal_text_value(text) > kWholeShare)
    return "SHARE MUST BE 100 OR LESS - PLEASE RE-ENTER";
  return nullptr;
}

}  // namespace qv
