// The covariance file into the slot texts: any bytes as the file's content
// give slots 1..55 of at most 9 characters, a short field kept as read, and a
// long one held as nearly the number it converts to, never a cut-off one.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "clientfiles/covariance_slots.h"
#include "clientfiles/dos_text.h"
#include "model/fields.h"
#include "clientfiles/record_parsing.h"

namespace {

bool nearly(double held, double value) {
  if (std::isnan(value)) return std::isnan(held);
  if (std::isinf(value)) return held == value;
  return std::fabs(held - value) <= std::max(0.0005, std::fabs(value) * 0.05);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qv;
  using namespace qv::clientfiles;
  const auto lines = split_dos_text(std::string_view(reinterpret_cast<const char*>(data), size));
  qv::PlanState plan;
  std::memset(plan.covar, 'X', sizeof plan.covar);
  apply_covariance_slots(lines, plan.covar);
  const std::string_view record = record_line(lines);
  for (int s = 1; s <= kCovarianceSlots; ++s) {
    const char* slot = plan.covar[s];
    if (std::memchr(slot, '\0', sizeof plan.covar[s]) == nullptr) __builtin_trap();
    const std::string field = strfld(record, s);
    if (field.size() <= static_cast<std::size_t>(kSlotTextLength)) {
      if (field != slot) __builtin_trap();
    } else if (!nearly(std::atof(slot), std::atof(field.c_str()))) {
      __builtin_trap();
    }
  }
  for (int row : {0, 56, 57, 58, 59})
    if (plan.covar[row][0] != 'X') __builtin_trap();
  return 0;
}
