#include "stats/return_data.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/fields.h"
#include "stats/decimal_text.h"

namespace qv::stats {

namespace {

constexpr const char* kSpName = "S&P  ";
constexpr const char* kTblName = "TBL  ";

// Names match over their first 5 characters, case-sensitively; a name that
// ends early equals only one that ends at the same place.
bool same_name(const std::string& field, const char* name) {
  return std::strncmp(field.c_str(), name, kNameLength) == 0;
}

using Returns = std::array<float, kPeriods + 1>;  // index 1..periods

void copy_returns(const Returns& from, int periods, float* to) {
  for (int t = 1; t <= periods; ++t) to[t] = from[t];
}

void apply_record(const std::string& line, int investments, int periods, WorkingState& ws) {
  const std::string name = strfld(line, 1);
  Returns returns{};
  for (int t = 1; t <= periods; ++t) returns[t] = percent_to_fraction(strfld(line, t + 1));

  // One record may fill the S&P, the Treasury bills and any number of
  // investments that bear its name.
  if (same_name(name, kSpName)) copy_returns(returns, periods, ws.spdat);
  if (same_name(name, kTblName)) copy_returns(returns, periods, ws.tbldat);
  for (int k = 1; k <= investments; ++k) {
    if (std::strncmp(ws.tmnam[k], name.c_str(), kNameLength) != 0) continue;
    copy_bounded(ws.varnam[k], name);
    copy_returns(returns, periods, ws.anndat[k]);
  }
}

}  // namespace

void apply_return_data(const std::vector<std::string>& lines, WorkingState& ws) {
  // The arrays hold at most 10 investments and 10 periods, whatever the
  // counts say.
  const int investments = std::clamp<int>(ws.vbls, 0, kMaxInvestments);
  const int periods = std::clamp<int>(ws.obvs, 0, kPeriods);
  if (!lines.empty()) {
    // A count beyond the last line would only apply the last record again,
    // which changes nothing, so the count is held to the lines there are.
    const long records =
        record_count_value(strfld(lines[0], 1), static_cast<long>(lines.size() - 1));
    for (long r = 1; r <= records; ++r) apply_record(lines[static_cast<std::size_t>(r)], investments, periods, ws);
  }
  ws.wght = static_cast<count_t>(ws.obvs - 1);
}

}  // namespace qv::stats
