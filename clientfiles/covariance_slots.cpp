#include "clientfiles/covariance_slots.h"

#include <charconv>
#include <string>

#include "clientfiles/client_files.h"
#include "model/decimal_reading.h"
#include "model/fields.h"
#include "model/fixed_text.h"

namespace qv::clientfiles {

namespace {

// A short text of `value` in exponent form, as "%.*e" writes it.
std::string exponent_text(double value, int decimals) {
  char text[32];  // "-1.000e+308" at the most decimals asked for here
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, decimals);
  return std::string(text, written.ptr);
}

}  // namespace

void store_slot_value(SlotText& slot, double value) {
  // Three decimals as written ("%6.3f"); then fewer decimals; then exponent
  // form, which always fits ("-1e+308" at the least precision).
  std::string text = fixed_text(value, 6, 3);
  for (int decimals = 2; decimals >= 0 && text.size() > static_cast<std::size_t>(kSlotTextLength); --decimals)
    text = fixed_text(value, 0, decimals);
  for (int decimals = 3; decimals >= 0 && text.size() > static_cast<std::size_t>(kSlotTextLength); --decimals)
    text = exponent_text(value, decimals);
  copy_bounded(slot, text);
}

void store_slot_text(SlotText& slot, std::string_view text) {
  if (text.size() <= static_cast<std::size_t>(kSlotTextLength)) return copy_bounded(slot, text);
  store_slot_value(slot, decimal_text_value(text));
}

}  // namespace qv::clientfiles
