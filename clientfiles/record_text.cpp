#include "clientfiles/record_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "clientfiles/client_files.h"
#include "model/fields.h"
#include "model/three_decimal_text.h"

namespace qv::clientfiles {

namespace {

// Room for a record of ten 7-character figures, or of 55 slots of 6.
constexpr std::size_t kFiguresRecord = 10 * 8;
constexpr std::size_t kSlotsRecord = kCovarianceSlots * 7;
constexpr std::size_t kNamesRecord = kMaxInvestments * 6 + 8;

// A "%7.3f" figure and its "|".
void append_figure(std::string& record, double value) {
  append_three_decimals(record, value, 7);
  record.push_back('|');
}

void append_field(std::string& record, std::string_view field) {
  record.append(field);
  record.push_back('|');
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
  record.reserve(kNamesRecord);
  for (int i = 1; i <= kMaxInvestments; ++i) append_field(record, held(ws.varnam[i]));
  append_field(record, std::to_string(ws.vbls));
  return record;
}

std::string returns_record(const WorkingState& ws) {
  std::string record;
  record.reserve(kFiguresRecord);
  for (int i = 1; i <= kMaxInvestments; ++i) append_figure(record, ws.avgdat[i]);
  return record;
}

std::string deviations_record(const WorkingState& ws) {
  std::string record;
  record.reserve(kFiguresRecord);
  for (int i = 1; i <= kMaxInvestments; ++i) append_figure(record, std::sqrt(static_cast<double>(ws.covdat[i][i])));
  return record;
}

SlotTexts covariance_slot_texts(const WorkingState& ws) {
  SlotTexts slots;
  const int count = investments(ws);
  for (int j = 1; j <= count; ++j)
    for (int i = 1; i <= j; ++i)
      append_three_decimals(slots[static_cast<std::size_t>(covariance_slot(i, j))],
                            static_cast<double>(ws.covdat[i][j]) * 100.0, 6);
  return slots;
}

std::string covariance_record(const SlotTexts& slots) {
  std::string record;
  record.reserve(kSlotsRecord);
  for (int s = 1; s <= kCovarianceSlots; ++s) append_field(record, slots[static_cast<std::size_t>(s)]);
  return record;
}

std::string client_file_text(const char (&code)[5], const std::string& record) {
  return header(std::string(held(code)).c_str()) + record;
}

}  // namespace qv::clientfiles
