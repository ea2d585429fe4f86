/*
 * Reads the weights back out of the two CSV files and measures how far they moved between two
 * plans. csv_rows splits the text into cells, each reader checks the labels that mark its file and
 * finds where the weight rows begin and end, and the cells become whole ten-thousandths, so the
 * comparison is exact. One unreadable weight refuses the whole file rather than leaving a partial
 * map.
 */
#include "plantext/plan_weights.h"

#include <algorithm>
#include <cstdlib>

namespace qv::plantext {

// Walks the text once, with quoted telling whether a comma or line break belongs to the cell.
// Empty text gives no rows; a blank line gives a row of one empty cell.
std::vector<std::vector<std::string>> csv_rows(std::string_view csv) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false, row_open = false;
  for (std::size_t at = 0; at < csv.size(); ++at) {
    const char c = csv[at];
    if (quoted) {
      if (c != '"') {
        cell.push_back(c);
      } else if (at + 1 < csv.size() && csv[at + 1] == '"') {
        cell.push_back('"');
        ++at;
      } else {
        quoted = false;
      }
      continue;
    }
    row_open = true;
    if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(cell));
      // A moved-from string has unspecified content, so it is cleared before the next cell is
      // gathered in it.
      cell.clear();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && at + 1 < csv.size() && csv[at + 1] == '\n') ++at;
      row.push_back(std::move(cell));
      cell.clear();
      rows.push_back(std::move(row));
      row.clear();
      row_open = false;
    } else {
      cell.push_back(c);
    }
  }
  // Keeps a last row that has no line end; after a final line end row_open is false, so no empty
  // row is added.
  if (row_open || quoted) {
    row.push_back(std::move(cell));
    rows.push_back(std::move(row));
  }
  return rows;
}

namespace {

constexpr int kDecimals = 4;
constexpr int kSets = 10;

// A figure of the files, "-12.3456", in ten-thousandths; an empty cell (a
// figure with no value) is 0. No value for anything else.
std::optional<long long> ten_thousandths(std::string_view text) {
  if (text.empty()) return 0;
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  long long value = 0;
  // -1 until the point is seen, then the count of decimals read; a second point or a fifth decimal
  // ends in no value.
  int decimals = -1;
  bool digits = false;
  for (char c : text) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
    } else if (c >= '0' && c <= '9' && decimals < kDecimals && value < 100'000'000'000'000LL) {
      value = value * 10 + (c - '0');
      digits = true;
      if (decimals >= 0) ++decimals;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  // Scales up by the decimals not given: 7.5 arrives as 75 with one decimal and becomes 75000; 12,
  // without a point, becomes 120000.
  for (int d = std::max(decimals, 0); d < kDecimals; ++d) value *= 10;
  return negative ? -value : value;
}

// Row `label`'s cells 1 to `count` as figures, or no value.
std::optional<std::vector<long long>> figures(const std::vector<std::string>& row, std::size_t first,
                                              std::size_t count) {
  std::vector<long long> values;
  for (std::size_t k = first; k < first + count; ++k) {
    // A row that ends early reads as if its missing cells were empty, so they count as 0 and do
    // not refuse the file.
    const std::optional<long long> value = ten_thousandths(k < row.size() ? row[k] : std::string());
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

}  // namespace

std::optional<PlanWeights> sets_csv_weights(std::string_view csv) {
  const auto rows = csv_rows(csv);
  // The header, then the return, risk, risk-to-return and beta rows.
  constexpr std::size_t kFirstWeightRow = 5;
  if (rows.size() < kFirstWeightRow || rows[0].size() != kSets + 1 || rows[0][1] != "SET 1" || rows[4].empty() ||
      rows[4][0] != "BETA")
    return std::nullopt;
  PlanWeights weights;
  for (std::size_t r = kFirstWeightRow; r < rows.size(); ++r) {
    const auto& row = rows[r];
    // optimum_sets_csv writes this label first among the mix's rows, so the plain weights end
    // here.
    if (row.empty() || row[0] == "MIX RETURN %") break;
    auto values = figures(row, 1, kSets);
    if (!values) return std::nullopt;
    weights[row[0]] = std::move(*values);
  }
  return weights;
}

std::optional<PlanWeights> recommended_csv_weights(std::string_view csv) {
  const auto rows = csv_rows(csv);
  if (rows.empty() || rows[0].empty() || rows[0][0] != "ITEM") return std::nullopt;
  const auto& header = rows[0];
  const auto column = std::find(header.begin(), header.end(), "RECOMMENDED");
  if (column == header.end()) return std::nullopt;
  const auto at = static_cast<std::size_t>(column - header.begin());
  // The rate and the three measures come first; the total row holds no weight.
  PlanWeights weights;
  // Rows up to and including SHARPE are skipped unread; a file without that row is refused at the
  // end, since no weight could be told from a measure.
  bool past_measures = false;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    if (row.empty()) continue;
    if (!past_measures) {
      past_measures = row[0] == "SHARPE";
      continue;
    }
    if (row[0] == "TOTAL") break;
    auto value = figures(row, at, 1);
    if (!value) return std::nullopt;
    weights[row[0]] = std::move(*value);
  }
  if (!past_measures) return std::nullopt;
  return weights;
}

long long largest_weight_change(const PlanWeights& earlier, const PlanWeights& now) {
  long long largest = 0;
  auto compare = [&](const PlanWeights& one, const PlanWeights& other) {
    for (const auto& [name, values] : one) {
      const auto match = other.find(name);
      for (std::size_t k = 0; k < values.size(); ++k) {
        const long long there = match != other.end() && k < match->second.size() ? match->second[k] : 0;
        largest = std::max(largest, std::llabs(values[k] - there));
      }
    }
  };
  compare(earlier, now);
  // The first pass sees only the names in the earlier plan. This one catches names that are new:
  // one now at 52500 against nothing counts as a change of 52500, or 5.25 percent.
  compare(now, earlier);
  return largest;
}

}  // namespace qv::plantext
