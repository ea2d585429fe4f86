#include "clientfiles/record_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "clientfiles/client_files.h"
#include "model/fields.h"
#include "model/figure_format.h"

namespace qv::clientfiles {

namespace {

// printf-style text of one number, however many characters it takes; a
// statistic without a value is written as such, not as "inf" or "nan".
std::string formatted(const char* format, double value) {
  if (!std::isfinite(value)) return kNoFigure;
  char small[32];
  const int n = std::snprintf(small, sizeof small, format, value);
  if (n < 0) return {};
  if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), format, value);
  big.resize(static_cast<std::size_t>(n));
  return big;
}

void append_field(std::string& record, std::string_view field) {
  appndstr(field, record);
  appndstr("|", record);
}

// A name as held: at most its array's characters, up to its terminator.
template <std::size_t N>
std::string_view held(const char (&text)[N]) {
  return std::string_view(text, strnlen(text, N));
}

// The number of investments the arrays can hold, whatever vbls says.
int investments(const WorkingState& ws) { return std::clamp<int>(ws.vbls, 0, kMaxInvestments); }

}  // namespace

std::string header(const char* hname) {
  std::string line = hname;
  line += " FILE \n";
  return line;
}

std::string names_record(const WorkingState& ws) {
  std::string record;
  for (int i = 1; i <= kMaxInvestments; ++i) append_field(record, held(ws.varnam[i]));
  append_field(record, std::to_string(ws.vbls));
  return record;
}

std::string returns_record(const WorkingState& ws) {
  std::string record;
  for (int i = 1; i <= kMaxInvestments; ++i) append_field(record, formatted("%7.3f", ws.avgdat[i]));
  return record;
}

std::string deviations_record(const WorkingState& ws) {
  std::string record;
  for (int i = 1; i <= kMaxInvestments; ++i)
    append_field(record, formatted("%7.3f", std::sqrt(static_cast<double>(ws.covdat[i][i]))));
  return record;
}

SlotTexts covariance_slot_texts(const WorkingState& ws) {
  SlotTexts slots;
  const int count = investments(ws);
  for (int j = 1; j <= count; ++j)
    for (int i = 1; i <= j; ++i)
      slots[static_cast<std::size_t>(covariance_slot(i, j))] =
          formatted("%6.3f", static_cast<double>(ws.covdat[i][j]) * 100.0);
  return slots;
}

std::string covariance_record(const SlotTexts& slots) {
  std::string record;
  for (int s = 1; s <= kCovarianceSlots; ++s) append_field(record, slots[static_cast<std::size_t>(s)]);
  return record;
}

std::string client_file_text(const char (&code)[5], const std::string& record) {
  return header(std::string(held(code)).c_str()) + record;
}

}  // namespace qv::clientfiles
