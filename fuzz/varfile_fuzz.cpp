// The covariance file into the slot texts: any bytes as the file's content
// give slots 1..55 of at most 9 characters. A field that fits is kept as read.
// A longer one is held as the number it converts to: a number text and
// nothing else, with as many decimals as fit (three at most, exponent form
// only when no fixed form fits), that reads back within half a unit of its
// last decimal of the field's value.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "clientfiles/covariance_slots.h"
#include "clientfiles/dos_text.h"
#include "model/fields.h"
#include "clientfiles/record_parsing.h"

namespace {

constexpr int kMostDecimals = 3;

// How a slot text writes its number: the digits after the point and, in
// exponent form, the power of ten.
struct NumberForm {
  bool exponent = false;
  int decimals = 0;
  int power = 0;
};

NumberForm form_of(const char* text) {
  NumberForm form;
  const char* point = std::strchr(text, '.');
  const char* e = std::strpbrk(text, "eE");
  form.exponent = e != nullptr;
  if (point != nullptr) {
    const char* end = e != nullptr ? e : text + std::strlen(text);
    form.decimals = static_cast<int>(end - point - 1);
  }
  if (e != nullptr) form.power = std::atoi(e + 1);
  return form;
}

int length_of(const char* format, int decimals, double value) {
  return std::snprintf(nullptr, 0, format, decimals, value);
}

// Whether a slot text holds `value` as the slot code promises for a field
// that does not fit.
bool held_as_number(const char* slot, double value) {
  char* end = nullptr;
  const double held = std::strtod(slot, &end);
  if (end == slot || *end != '\0') return false;  // a number text and nothing else
  if (std::isnan(value)) return std::isnan(held);
  if (std::isinf(value)) return held == value;

  const NumberForm form = form_of(slot);
  if (form.decimals > kMostDecimals) return false;
  // No more precise form would have fitted.
  const int fits = qv::kSlotTextLength;
  if (!form.exponent && form.decimals < kMostDecimals && length_of("%.*f", form.decimals + 1, value) <= fits)
    return false;
  if (form.exponent && length_of("%.*f", 0, value) <= fits) return false;
  if (form.exponent && form.decimals < kMostDecimals && length_of("%.*e", form.decimals + 1, value) <= fits)
    return false;

  // Rounding to the last decimal kept is off by half a unit of it at most;
  // reading the text back and taking the difference add a few units of the
  // last place of a double.
  const double unit = std::pow(10.0, form.power - form.decimals);
  const double slack = 4 * DBL_EPSILON * std::fmax(std::fabs(value), std::fabs(held));
  return std::fabs(held - value) <= unit / 2 + slack;
}

// The value a field reads as: what atof reads, except that hexadecimal text
// is not a number (of "0x1A" only the "0" is read).
double field_value(std::string text) {
  const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
  std::size_t at = start == std::string::npos ? text.size() : start;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) text.resize(at + 1);
  return std::atof(text.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qv;
  using namespace qv::clientfiles;
  const auto lines = split_dos_text(std::string_view(reinterpret_cast<const char*>(data), size));
  // The plan is kept off the stack: with its slots in this frame, two runs
  // from one seed did not always find the same inputs.
  static qv::PlanState plan;
  plan = qv::PlanState{};
  std::memset(plan.data.covar, 'X', sizeof plan.data.covar);
  apply_covariance_slots(lines, plan.data.covar);
  const std::string_view record = record_line(lines);
  for (int s = 1; s <= kCovarianceSlots; ++s) {
    const char* slot = plan.data.covar[s];
    if (std::memchr(slot, '\0', sizeof plan.data.covar[s]) == nullptr) __builtin_trap();
    const std::string field = strfld(record, s);
    if (field.size() <= static_cast<std::size_t>(kSlotTextLength)) {
      if (field != slot) __builtin_trap();
    } else if (!held_as_number(slot, field_value(field))) {
      __builtin_trap();
    }
  }
  for (int row : {0, 56, 57, 58, 59})
    if (plan.data.covar[row][0] != 'X') __builtin_trap();
  return 0;
}
