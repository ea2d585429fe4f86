// The records the return data reader takes, the name check made on them at
// the name fields, and the names F1 lists: a name is accepted exactly when
// subdisk finds its series.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/dos_lines.h"
#include "stats/return_data.h"
#include "support/escaped.h"

namespace qv::stats {
namespace {

// A record whose ten returns are all `percent`.
std::string record(const std::string& name, int percent) {
  // The name is neither padded nor cut, so ALPH with 7 gives ALPH, ten fields of 7, a field of 0
  // and CR LF, and the reader meets the short name as it is.
  std::string line = name;
  for (int t = 0; t < kPeriods; ++t) line += "|" + std::to_string(percent);
  return line + "|0|\r\n";
}

struct NameCase {
  const char* title;
  std::string file;
  const char* typed;  // as the field gives it: 5 characters, upper case
  bool held;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.title; }

class ReturnDataNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ReturnDataNames, HeldExactlyWhenSubdiskFindsTheSeries) {
  const NameCase& c = GetParam();
  const ReturnRecords records = take_return_records(split_dos_text(c.file));
  EXPECT_EQ(holds_name(records, c.typed), c.held);

  // subdisk on the same records: the series is found exactly when the name
  // is held (every record here has returns of 7 percent).
  WorkingState ws;
  // Slot 2 asks for OTHER, which no case has a record of, so slot 1 alone decides the outcome.
  ws.vbls = 2;
  ws.obvs = kPeriods;
  std::snprintf(ws.tmnam[1], sizeof ws.tmnam[1], "%s", c.typed);
  std::snprintf(ws.tmnam[2], sizeof ws.tmnam[2], "%s", "OTHER");
  subdisk(records, ws);
  // A first return other than 0 can stand for a series found only because the records hold 7
  // percent; with returns of 0 a find and a miss would look alike.
  EXPECT_EQ(ws.anndat[1][1] != 0.0f, c.held);
  // A name that is not held must also leave varnam[1] different from what was typed.
  EXPECT_EQ(std::string(ws.varnam[1]).substr(0, 5) == std::string(c.typed), c.held);
}

// Test names may hold only letters, digits and underscores, so the generator uses the index and
// leaves the titles, which have spaces, to PrintTo.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnDataNames,
    ::testing::Values(
        NameCase{"a record of the name", "2|\r\n" + record("ALPHA", 7) + record("BRAVO", 7), "BRAVO", true},
        NameCase{"no record of the name", "2|\r\n" + record("ALPHA", 7) + record("BRAVO", 7), "CHARL", false},
        NameCase{"only the first 5 characters count", "1|\r\n" + record("ALPHABET", 7), "ALPHA", true},
        NameCase{"a shorter record name is another name", "1|\r\n" + record("ALPH", 7), "ALPH ", false},
        NameCase{"a lower-case record is another name", "1|\r\n" + record("alpha", 7), "ALPHA", false},
        NameCase{"a record beyond the count is not read", "1|\r\n" + record("ALPHA", 7) + record("BRAVO", 7),
                 "BRAVO", false},
        NameCase{"a count above the lines reads them all", "9|\r\n" + record("ALPHA", 7) + record("BRAVO", 7),
                 "BRAVO", true},
        NameCase{"nothing after a Ctrl-Z", "2|\r\n" + record("ALPHA", 7) + "\x1A" + record("BRAVO", 7), "BRAVO",
                 false},
        NameCase{"a count of 0 reads no record", "0|\r\n" + record("ALPHA", 7), "ALPHA", false},
        NameCase{"a count that is no number reads no record", "X|\r\n" + record("ALPHA", 7), "ALPHA", false},
        NameCase{"the benchmark records are names too", "2|\r\n" + record("S&P  ", 7) + record("TBL  ", 7), "S&P  ",
                 true},
        NameCase{"an empty file", "", "ALPHA", false}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return "case" + std::to_string(info.index); });

TEST(ReturnDataNames, TypableNamesAreTheDistinctHeldNamesAFieldCanGiveInFileOrder) {
  // The count of 9 stops the reading before AFTER, the tenth record. Of the nine read, the second
  // GOVT is a repeat, and alpha, ALPH, the name with a leading space and the one with a NUL cannot
  // come from the field; LONGER is listed by its first five characters. The explicit length 5
  // keeps the NUL, at which a plain C string would end.
  const std::string file = "9|\r\n" + record("S&P  ", 1) + record("GOVT ", 1) + record("GOVT ", 2) +
                           record("alpha", 1) + record("ALPH", 1) + record(" LEAD", 1) + record("LONGER", 1) +
                           record(std::string("NU\0LL", 5), 1) + record("A B C", 1) + record("AFTER", 1);
  const ReturnRecords records = take_return_records(split_dos_text(file));
  const std::vector<std::string> want = {"S&P  ", "GOVT ", "LONGE", "A B C"};
  EXPECT_EQ(typable_names(records), want);
  // Every name listed is accepted when typed.
  for (const std::string& name : typable_names(records)) EXPECT_TRUE(holds_name(records, name.c_str())) << name;
}

}  // namespace
TEST(ReturnDataDescription, TheControlLinesTextAfterItsCount) {
  // Only a closing bar is dropped, so A|B| keeps its inner bar, and blanks are trimmed at both
  // ends. A control line without text after its count gives an empty description.
  const std::pair<const char*, const char*> cases[] = {
      {"6|ANNUAL TOTAL RETURNS IN PERCENT, 1948 TO 1957|", "ANNUAL TOTAL RETURNS IN PERCENT, 1948 TO 1957"},
      {"6|  MONTHLY, 2020  |", "MONTHLY, 2020"},
      {"6|A|B|", "A|B"},
      {"6|NO CLOSING BAR", "NO CLOSING BAR"},
      {"6|", ""}, {"6|   |", ""}, {"6", ""}, {"", ""},
  };
  for (const auto& [control, description] : cases)
    EXPECT_EQ(take_return_records({control, "S&P  |1|"}).description, description) << control;
  // With no lines at all there is not even a control line to look at.
  EXPECT_EQ(take_return_records({}).description, "");
}

}  // namespace qv::stats
