#include "clientfiles/record_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "clientfiles/client_files.h"
#include "model/fields.h"
#include "model/figure_format.h"
#include "model/three_decimal_text.h"

namespace qv::clientfiles {

namespace {

// A record is built in a buffer on the stack and becomes a string once: its
// fields are a few characters each, and copying each into a growing string
// would cost more than working out the figures. A field that does not fit
// in what is left of the buffer goes to the string directly.
class RecordBuilder {
 public:
  void field(std::string_view text) {
    if (text.size() > kShortThreeDecimals) {
      flush();
      out_.append(text);
      out_.push_back('|');
      return;
    }
    make_room();
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
    buffer_[used_++] = '|';
  }

  // A "%W.3f" figure and its "|"; a statistic without a value is written as
  // such, not as "inf" or "nan".
  void figure(double value, int width) {
    if (!std::isfinite(value)) return field(kNoFigure);
    make_room();
    const std::size_t length = short_three_decimals(buffer_ + used_, value, width);
    if (length == 0) {
      flush();
      append_three_decimals(out_, value, width);
      out_.push_back('|');
      return;
    }
    used_ += length;
    buffer_[used_++] = '|';
  }

  std::string take() {
    flush();
    return std::move(out_);
  }

 private:
  static constexpr std::size_t kRoom = 512;  // a covariance record of 55 six-character slots is 385

  // Room for a short text and its "|".
  void make_room() {
    if (kRoom - used_ < kShortThreeDecimals + 1) flush();
  }

  void flush() {
    out_.append(buffer_, used_);
    used_ = 0;
  }

  char buffer_[kRoom];
  std::size_t used_ = 0;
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
  for (int i = 1; i <= kMaxInvestments; ++i) record.figure(std::sqrt(static_cast<double>(ws.covdat[i][i])), 7);
  return record.take();
}

SlotTexts covariance_slot_texts(const WorkingState& ws) {
  SlotTexts slots;
  const int count = investments(ws);
  for (int j = 1; j <= count; ++j)
    for (int i = 1; i <= j; ++i) {
      std::string& slot = slots[static_cast<std::size_t>(covariance_slot(i, j))];
      const double value = static_cast<double>(ws.covdat[i][j]) * 100.0;
      if (!std::isfinite(value)) {
        slot = kNoFigure;
        continue;
      }
      char text[kShortThreeDecimals];
      const std::size_t length = short_three_decimals(text, value, 6);
      if (length > 0)
        slot.assign(text, length);
      else
        append_three_decimals(slot, value, 6);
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
