// What the import tells the user: messages that name the user's own
// headers, thousands separators that still are no number, the headers
// found when a benchmark's is not, a history too short for the options, a
// UTF-16 file, a NUL byte, and the warning for prices read as returns.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "import/return_import.h"
#include "support/csv_rows.h"

namespace qv::import {
namespace {

using testing::csv_of;
using testing::plain;
using testing::refusal_of;
using testing::Rows;
using testing::ten_years;

// A broker's columns: the index is named by --market, the bills by --bills.
Rows broker_years() {
  Rows rows = ten_years(plain, "Date");
  rows[0] = {"Date", "MSCI World", "Cash 3M"};
  return rows;
}

ImportSettings broker_settings() {
  ImportSettings settings;
  settings.file = "returns.csv";
  settings.market = "MSCI World";
  settings.bills = "Cash 3M";
  return settings;
}

struct MessageCase {
  std::string label;
  std::string csv;
  std::string message;
  ImportSettings settings = broker_settings();
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.label; }

// Monthly prices for `rows` months of 2013 on, every column at 100; GOLD's
// history starts `gold_from` rows later, its older cells empty.
std::string monthly_prices(int rows, int gold_from) {
  Rows table{{"Date", "MSCI World", "Cash 3M", "GOLD"}};
  for (int m = 0; m < rows; ++m)
    table.push_back({std::to_string(2013 + m / 12) + "-" + (m % 12 < 9 ? "0" : "") + std::to_string(m % 12 + 1),
                     "100", "100", m < gold_from ? "" : "100"});
  return csv_of(table);
}

std::vector<MessageCase> message_cases() {
  std::vector<MessageCase> cases;
  Rows word = broker_years();
  word[4][1] = "n/a";
  cases.push_back({"cell_names_header_and_series", csv_of(word),
                   "returns.csv:5: column \"MSCI World\" (S&P): \"n/a\" is not a number"});
  Rows same = broker_years();
  same[0][1] = "S&P";
  same[4][1] = "n/a";
  MessageCase same_name{"header_that_is_the_name", csv_of(same), "returns.csv:5: column \"S&P\": \"n/a\" is not a number"};
  same_name.settings.market.clear();
  cases.push_back(same_name);
  Rows grouped = broker_years();
  grouped[3][1] = "\"3,148.2.0\"";
  cases.push_back({"grouping_mark_still_no_number", csv_of(grouped),
                   "returns.csv:4: column \"MSCI World\" (S&P): \"3,148.2.0\" is not a number (thousands separators "
                   "are read only as 3,148.20 or 3.148,20)"});
  Rows blank_group = broker_years();
  blank_group[3][2] = "12 5";
  cases.push_back({"blank_in_a_number", csv_of(blank_group),
                   "returns.csv:4: column \"Cash 3M\" (TBL): \"12 5\" is not a number (thousands separators are read "
                   "only as 3,148.20 or 3.148,20)"});
  Rows headers = broker_years();
  headers[0] = {"Date", "MSCI World", "Bonds", "Cash 3M"};
  for (std::size_t r = 1; r < headers.size(); ++r) headers[r].push_back("1");
  MessageCase market{"market_option_lists_the_headers", csv_of(headers),
                     "returns.csv: no column named \"S&P 500\"; the columns are: Date, MSCI World, Bonds, Cash 3M"};
  market.settings.market = "S&P 500";
  cases.push_back(market);
  MessageCase bills{"bills_option_lists_the_headers", csv_of(headers),
                    "returns.csv: no column named \"T-Bills\"; the columns are: Date, MSCI World, Bonds, Cash 3M"};
  bills.settings.bills = "T-Bills";
  cases.push_back(bills);
  Rows unnamed_label = broker_years();
  unnamed_label[0][0] = "";
  MessageCase default_market{"no_column_named_s_and_p", csv_of(unnamed_label),
                             "returns.csv: no column named \"S&P\"; the columns are: \"\", MSCI World, Cash 3M; name "
                             "one with --market COLUMN"};
  default_market.settings.market.clear();
  cases.push_back(default_market);

  MessageCase gold{"short_history_with_options", monthly_prices(130, 125),
                   "returns.csv: column \"GOLD\" has 5 usable rows; --prices --per 12 needs 121"};
  gold.settings.kind = FigureKind::prices;
  gold.settings.per = 12;
  cases.push_back(gold);
  MessageCase one_row{"short_history_of_one_row", monthly_prices(12, 11),
                      "returns.csv: column \"GOLD\" has 1 usable row; 10 are needed"};
  // Levels of 100 taken as returns look like prices; these cases are of the
  // gaps, so they are taken anyway.
  one_row.settings.returns_anyway = true;
  cases.push_back(one_row);
  // A gap with older figures before it is a gap, not a late start.
  MessageCase gap{"gap_in_the_periods", monthly_prices(12, 0), "returns.csv:6: column \"GOLD\": the cell is empty"};
  gap.csv.replace(gap.csv.find("2013-05,100,100,100"), 19, "2013-05,100,100,");
  gap.settings.returns_anyway = true;
  cases.push_back(gap);
  MessageCase few{"file_too_short_for_the_options", monthly_prices(100, 0),
                  "returns.csv: holds 100 rows; --per 12 needs 120"};
  few.settings.per = 12;
  cases.push_back(few);

  const std::string utf8 = csv_of(broker_years());
  std::string little, big;
  for (char c : utf8) {
    little += std::string{c, '\0'};
    big += std::string{'\0', c};
  }
  const std::string utf16 = "returns.csv: the file is UTF-16: save it as CSV UTF-8";
  cases.push_back({"utf16_little_endian_with_mark", "\xFF\xFE" + little, utf16});
  cases.push_back({"utf16_big_endian_with_mark", "\xFE\xFF" + big, utf16});
  cases.push_back({"utf16_little_endian", little, utf16});
  cases.push_back({"utf16_big_endian", big, utf16});
  // "Année": the é of Latin-1 has NUL for its high byte as well.
  cases.push_back({"utf16_latin1_header", std::string("A\0n\0n\0\xE9\0" "e\0", 10) + little, utf16});
  Rows nul = broker_years();
  nul[2][2] = std::string("0\0" "5", 3);
  cases.push_back({"nul_byte_shown", csv_of(nul), "returns.csv:3: column \"Cash 3M\" (TBL): \"0\\05\" is not a number"});
  return cases;
}

class Messages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(Messages, SayWhatIsWrongInTheUsersOwnTerms) {
  EXPECT_EQ(refusal_of(GetParam().csv, GetParam().settings), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Table, Messages, ::testing::ValuesIn(message_cases()),
                         [](const ::testing::TestParamInfo<MessageCase>& info) { return info.param.label; });

struct WarningCase {
  const char* label;
  std::vector<std::string> cells;  // MSCI World's ten, oldest first
  FigureKind kind;
  std::vector<std::string> warnings;
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.label; }

class PriceWarnings : public ::testing::TestWithParam<WarningCase> {};

// With --returns-anyway the figures are imported with the warning; without
// it the same figures are refused, the warning's reason in the message.
TEST_P(PriceWarnings, AreGivenForPositiveFiguresAboveHalfAPeriod) {
  const WarningCase& c = GetParam();
  Rows rows = broker_years();
  for (std::size_t r = 1; r < rows.size(); ++r) rows[r][1] = c.cells[r - 1];
  ImportSettings settings = broker_settings();
  settings.kind = c.kind;
  settings.returns_anyway = true;
  const ImportedData data = import_returns(csv_of(rows), settings);
  EXPECT_EQ(data.warnings, c.warnings);

  settings.returns_anyway = false;
  if (c.warnings.empty()) {
    EXPECT_NO_THROW(import_returns(csv_of(rows), settings));
    return;
  }
  const std::string warning = c.warnings[0];
  const std::string why = warning.substr(warning.find(" (all"), warning.find("):") - warning.find(" (all") + 1);
  try {
    import_returns(csv_of(rows), settings);
    ADD_FAILURE() << "imported";
  } catch (const ImportError& e) {
    EXPECT_EQ(std::string(e.what()), "returns.csv: column \"MSCI World\"" + why +
                                         ": the figures look like prices, not returns: add --prices, or "
                                         "--returns-anyway to import them as they are");
  }
}

// Means by hand: 100 to 190 step 10 average 145; nine 60s and a 0.5 make
// 54.05; as fractions 0.6 is 60 percent.
const std::vector<std::string> kLevels{"100", "110", "120", "130", "140", "150", "160", "170", "180", "190"};
const std::string kLevelsWarning =
    "warning: column \"MSCI World\" looks like prices (all positive, mean 145.00): add --prices if it is";

INSTANTIATE_TEST_SUITE_P(
    Table, PriceWarnings,
    ::testing::Values(
        WarningCase{"levels_as_percent", kLevels, FigureKind::percent, {kLevelsWarning}},
        WarningCase{"just_above_half",
                    {"60", "60", "60", "60", "60", "60", "60", "60", "60", "0.5"},
                    FigureKind::percent,
                    {"warning: column \"MSCI World\" looks like prices (all positive, mean 54.05): add --prices if it "
                     "is"}},
        WarningCase{"fractions_above_half",
                    {"0.6", "0.6", "0.6", "0.6", "0.6", "0.6", "0.6", "0.6", "0.6", "0.6"},
                    FigureKind::fractions,
                    {"warning: column \"MSCI World\" looks like prices (all positive, mean 60.00): add --prices if it "
                     "is"}},
        WarningCase{"exactly_half", {"50", "50", "50", "50", "50", "50", "50", "50", "50", "50"}, FigureKind::percent,
                    {}},
        WarningCase{"one_loss", {"100", "110", "120", "130", "140", "150", "160", "170", "180", "-1"},
                    FigureKind::percent, {}},
        WarningCase{"one_zero", {"100", "110", "120", "130", "140", "150", "160", "170", "180", "0"},
                    FigureKind::percent, {}},
        WarningCase{"fractions_of_returns", {"0.1", "0.2", "0.1", "0.2", "0.1", "0.2", "0.1", "0.2", "0.1", "0.2"},
                    FigureKind::fractions, {}}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.label); });

// A level too wide to be written as a return, where the column looks like
// prices, says what to do; one that does not (a loss among the figures)
// does not.
TEST(PriceWarnings, AFigureTooWideOfAColumnLikePricesSaysWhatToDo) {
  Rows rows = broker_years();
  for (std::size_t r = 1; r < rows.size(); ++r) rows[r][1] = kLevels[r - 1];
  rows[5][1] = "123456";
  try {
    import_returns(csv_of(rows), broker_settings());
    ADD_FAILURE() << "imported";
  } catch (const ImportError& e) {
    EXPECT_EQ(std::string(e.what()),
              "returns.csv:6: column \"MSCI World\" (S&P): the return \"123456\" does not fit 5 characters; the "
              "figures look like prices, not returns: add --prices, or --returns-anyway to import them as they are");
  }
  rows[9][1] = "-3";
  try {
    import_returns(csv_of(rows), broker_settings());
    ADD_FAILURE() << "imported";
  } catch (const ImportError& e) {
    EXPECT_EQ(std::string(e.what()),
              "returns.csv:6: column \"MSCI World\" (S&P): the return \"123456\" does not fit 5 characters");
  }
}

TEST(PriceWarnings, AreNotGivenWithPrices) {
  Rows rows = broker_years();
  rows.insert(rows.begin() + 1, {"2000", "90", "1"});
  for (std::size_t r = 1; r < rows.size(); ++r) rows[r][1] = std::to_string(90 + 10 * static_cast<int>(r));
  ImportSettings settings = broker_settings();
  settings.kind = FigureKind::prices;
  EXPECT_TRUE(import_returns(csv_of(rows), settings).warnings.empty());
}

// Older rows than the periods read are not looked at: a loss there leaves
// the warning.
TEST(PriceWarnings, LookOnlyAtTheCellsRead) {
  Rows rows = broker_years();
  for (std::size_t r = 1; r < rows.size(); ++r) rows[r][1] = kLevels[r - 1];
  rows.insert(rows.begin() + 1, {"2000", "-5", "1"});
  ImportSettings settings = broker_settings();
  settings.returns_anyway = true;
  EXPECT_EQ(import_returns(csv_of(rows), settings).warnings, std::vector<std::string>{kLevelsWarning});
}

}  // namespace
}  // namespace qv::import
