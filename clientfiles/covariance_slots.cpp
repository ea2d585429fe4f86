#include "clientfiles/covariance_slots.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "clientfiles/client_files.h"
#include "model/fields.h"

namespace qv::clientfiles {

void store_slot_value(SlotText& slot, double value) {
  char text[64];
  // Three decimals as written; then fewer decimals; then exponent form,
  // which always fits ("-1e+308" at the least precision).
  static const char* const kFixed[] = {"%6.3f", "%.2f", "%.1f", "%.0f"};
  for (const char* format : kFixed) {
    const int n = std::snprintf(text, sizeof text, format, value);
    if (n >= 0 && n <= kSlotTextLength) return copy_bounded(slot, text);
  }
  for (int precision = 3; precision >= 0; --precision) {
    const int n = std::snprintf(text, sizeof text, "%.*e", precision, value);
    if (n >= 0 && n <= kSlotTextLength) return copy_bounded(slot, text);
  }
  copy_bounded(slot, "0");  // not reached: "%.0e" is at most 7 characters
}

void store_slot_text(SlotText& slot, std::string_view text) {
  if (text.size() <= static_cast<std::size_t>(kSlotTextLength)) return copy_bounded(slot, text);
  store_slot_value(slot, std::atof(std::string(text).c_str()));
}

}  // namespace qv::clientfiles
