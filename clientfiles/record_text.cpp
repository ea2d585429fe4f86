#include "clientfiles/record_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "clientfiles/client_files.h"
#include "model/fields.h"
#include "model/figure_format.h"
#include "model/figure_scales.h"
#include "model/fixed_text.h"

namespace qv::clientfiles {

namespace {

// A record: every field followed by "|".
class RecordBuilder {
 public:
  void field(std::string_view text) {
    out_.append(text);
    out_.push_back('|');
  }

  // A "%W.3f" figure and its "|"; a statistic without a value is written as
  // such, not as "inf" or "nan".
  void figure(double value, int width) {
    if (!std::isfinite(value)) return field(kNoFigure);
    append_fixed(out_, value, width, 3);
    out_.push_back('|');
  }

  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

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
  RecordBuilder record;
  for (int i = 1; i <= kMaxInvestments; ++i) record.field(held(ws.varnam[i]));
  record.field(std::to_string(ws.vbls));
  return record.take();
}

std::string returns_record(const WorkingState& ws) {
  RecordBuilder record;
  for (int i = 1; i <= kMaxInvestments; ++i) record.figure(ws.avgdat[i], 7);
  return record.take();
}

std::string deviations_record(const WorkingState& ws) {
  RecordBuilder record;
  for (int i = 1; i <= kMaxInvestments; ++i) record.figure(ws.deviation[i], 7);
  return record.take();
}

SlotTexts covariance_slot_texts(const WorkingState& ws) {
  SlotTexts slots;
  const int count = investments(ws);
  for (int j = 1; j <= count; ++j)
    for (int i = 1; i <= j; ++i) {
      std::string& slot = slots[static_cast<std::size_t>(covariance_slot(i, j))];
      const double value = shown_covariance(ws.covdat[i][j]);
      if (!std::isfinite(value)) {
        slot = kNoFigure;
        continue;
      }
      slot = fixed_text(value, 6, 3);
    }
  return slots;
}

std::string covariance_record(const SlotTexts& slots) {
  RecordBuilder record;
  for (int s = 1; s <= kCovarianceSlots; ++s) record.field(slots[static_cast<std::size_t>(s)]);
  return record.take();
}

std::string client_file_text(const char (&code)[5], const std::string& record) {
  return header(std::string(held(code)).c_str()) + record;
}

}  // namespace qv::clientfiles
