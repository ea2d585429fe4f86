// The re-plan's parts apart from a folder: its command line, its progress
// line, the table's closing count, and the weights read back from the plan's
// CSV files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "driver/options.h"
#include "driver/progress_line.h"
#include "driver/replan_table.h"
#include "plantext/plan_weights.h"

namespace qv::driver {
namespace {

// Checks four pieces of the re-plan with made-up inputs and exact expected results. The cases in
// the table below go one by one through parse_options, and a refused command line is judged by its
// problem text alone. The progress line gets a clock that moves only when told to and a temporary
// file as its output, so its timing is tested without waiting. The table and weight tests work on
// values in memory, where moves and weights are whole numbers of ten-thousandths: 200000 stands
// for 20.0000.
struct ReplanCase {
  const char* label;
  std::vector<const char*> args;  // after the program's name
  Action action;
  // The codes as the parser should hand them on, not as typed: upper case, blank-filled to four
  // characters, sorted and without doubles. For "zz", "ab", "AB", "A B" that is "A B ", "AB  ",
  // "ZZ  ", since a blank sorts before a letter.
  std::vector<std::string> codes = {};
  bool long_only = false;
  bool dry_run = false;
  // Stays empty for a command line that is accepted, so an unexpected problem text fails those
  // cases too.
  const char* problem = "";
};

// GoogleTest finds this by argument lookup and prints the label for a failed case instead of the
// raw bytes of the struct.
void PrintTo(const ReplanCase& c, std::ostream* os) { *os << c.label; }

class ReplanOptions : public ::testing::TestWithParam<ReplanCase> {};

TEST_P(ReplanOptions, GiveTheCodesAndFlagsOrTheProblem) {
  const ReplanCase& c = GetParam();
  // Builds the arguments as main receives them: the program's name first and a null pointer last
  // that the count leaves out. One argument such as "--replan" gives three entries and a count of
  // 2.
  std::vector<const char*> argv{"quorvant"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  argv.push_back(nullptr);
  const Options o = parse_options(static_cast<int>(argv.size()) - 1, argv.data());
  EXPECT_EQ(o.action, c.action);
  EXPECT_TRUE(o.replan_options) << "the re-plan's usage line follows a problem";
  EXPECT_EQ(o.problem, c.problem);
  // After a refusal the codes and flags carry no promise, so the defaults of a refused case are
  // not compared. The checks above this line hold for both kinds of case.
  if (c.action != Action::replan) return;
  EXPECT_EQ(o.replan_codes, c.codes);
  EXPECT_EQ(o.long_only, c.long_only);
  EXPECT_EQ(o.dry_run, c.dry_run);
  EXPECT_FALSE(o.settings);
}

const char* const kNoCode = "is no client code of a plan (1 to 4 characters, no / or \\, not STAT)";

// Each label becomes part of a test name, so it must be unique and made of letters, digits and
// underscores only. The problem texts are compared whole: they quote the argument as typed, which
// is why 'stat' stays in lower case although the code is compared in upper case.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplanOptions,
    ::testing::Values(
        ReplanCase{"alone", {"--replan"}, Action::replan},
        ReplanCase{"codes_upper_cased_filled_once_in_order", {"--replan", "zz", "ab", "AB", "A B"}, Action::replan,
                   {"A B ", "AB  ", "ZZ  "}},
        ReplanCase{"long_only_and_dry_run", {"--dry-run", "--replan", "--long-only", "CD"}, Action::replan,
                   {"CD  "}, true, true},
        ReplanCase{"four_characters", {"--replan", "abcd"}, Action::replan, {"ABCD"}},
        ReplanCase{"dry_run_alone", {"--dry-run"}, Action::usage_error, {}, false, false, "--dry-run needs --replan"},
        ReplanCase{"replan_twice", {"--replan", "--replan"}, Action::usage_error, {}, false, false,
                   "--replan can be given only once"},
        ReplanCase{"dry_run_twice", {"--replan", "--dry-run", "--dry-run"}, Action::usage_error, {}, false, false,
                   "--dry-run can be given only once"},
        ReplanCase{"settings", {"--replan", "--settings"}, Action::usage_error, {}, false, false,
                   "--replan and --settings cannot be given together"},
        ReplanCase{"help", {"--help", "--replan"}, Action::usage_error, {}, false, false,
                   "--replan and --help cannot be given together"},
        ReplanCase{"short_help", {"--replan", "-h"}, Action::usage_error, {}, false, false,
                   "--replan and -h cannot be given together"},
        ReplanCase{"version", {"--replan", "--version"}, Action::usage_error, {}, false, false,
                   "--replan and --version cannot be given together"},
        ReplanCase{"import", {"--import", "f.csv", "--replan"}, Action::usage_error, {}, false, false,
                   "--replan and --import cannot be given together"},
        ReplanCase{"import_option_with_value", {"--replan", "--per=12"}, Action::usage_error, {}, false, false,
                   "--replan and --per=12 cannot be given together"},
        ReplanCase{"unknown", {"--replan", "--all"}, Action::usage_error, {}, false, false,
                   "unknown option '--all'"},
        ReplanCase{"five_characters", {"--replan", "ABCDE"}, Action::usage_error, {}, false, false,
                   "'ABCDE' is no client code of a plan (1 to 4 characters, no / or \\, not STAT)"},
        ReplanCase{"blank", {"--replan", "  "}, Action::usage_error, {}, false, false,
                   "'  ' is no client code of a plan (1 to 4 characters, no / or \\, not STAT)"},
        ReplanCase{"empty", {"--replan", ""}, Action::usage_error, {}, false, false,
                   "'' is no client code of a plan (1 to 4 characters, no / or \\, not STAT)"},
        ReplanCase{"path", {"--replan", "../a"}, Action::usage_error, {}, false, false,
                   "'../a' is no client code of a plan (1 to 4 characters, no / or \\, not STAT)"},
        ReplanCase{"statistics_code", {"--replan", "stat"}, Action::usage_error, {}, false, false,
                   "'stat' is no client code of a plan (1 to 4 characters, no / or \\, not STAT)"}),
    [](const ::testing::TestParamInfo<ReplanCase>& info) { return std::string(info.param.label); });

// The table's cases run under the suite name Table/ReplanOptions, so this plain test can share the
// name ReplanOptions without a clash of fixtures.
TEST(ReplanOptions, TheUsageAndTheHelpNameTheReplan) {
  EXPECT_EQ(replan_usage_text(), "usage: quorvant --replan [--long-only] [--dry-run] [CODE...]\n");
  const std::string help = help_text();
  // The help is searched for fragments only, so its other wording may change freely; the usage
  // line above must match to the character.
  for (const char* text : {"--replan", "--dry-run", "replan.csv", "-recommended.prev.csv", "  6  "})
    EXPECT_NE(help.find(text), std::string::npos) << text;
  EXPECT_NE(std::string(kNoCode).find("STAT"), std::string::npos);
}

// A clock the test moves by hand.
struct HandClock {
  // Starts at the clock's epoch. Only differences between two readings matter to the tests, so the
  // starting point is arbitrary.
  ProgressLine::Clock::time_point now{};
  void pass(int milliseconds) { now += std::chrono::milliseconds(milliseconds); }
};

// Returns the whole file from its start, whatever was read before. The flush and rewind are needed
// because a stream may not go from writing to reading without them. The position is left at the
// end of the file.
std::string text_of(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  // The character is held in an int so that EOF stays distinct from every byte value.
  for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
  return text;
}

TEST(ProgressLine, ShowsTheCountOnceASecondHasPassedAtMostTenTimesASecondThenWipesItself) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  HandClock clock;
  {
    // The inner block ends the line's life before the file is read, because the wipe is written
    // when the object is destroyed. The clock is captured by reference and so has to be declared
    // outside the block.
    ProgressLine line(300, out, true, [&] { return clock.now; });
    clock.pass(900);
    line.done(1);
    EXPECT_EQ(text_of(out), "") << "not in the first second";
    std::fseek(out, 0, SEEK_END);
    // The clock now stands at 1100 ms, past the first second, so count 2 is shown. Count 3 comes
    // 50 ms later and is held back; count 120 comes 110 ms after the last one shown and is
    // written.
    clock.pass(200);
    line.done(2);
    clock.pass(50);
    line.done(3);
    clock.pass(60);
    line.done(120);
    std::fseek(out, 0, SEEK_END);
  }
  // The wipe returns to the line's start, covers the 30 characters of the last count with blanks
  // and returns again, so that later output starts on an empty line.
  const std::string wipe = "\r" + std::string(std::string("re-planning 120 of 300 clients").size(), ' ') + "\r";
  EXPECT_EQ(text_of(out), "\rre-planning 2 of 300 clients\rre-planning 120 of 300 clients" + wipe);
  std::fclose(out);
}

// The second loop pass also shows that a line which never appeared writes no wipe when it is
// destroyed.
TEST(ProgressLine, WritesNothingWhereItIsNotShownOrTheBatchIsQuick) {
  for (const bool shown : {false, true}) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    HandClock clock;
    {
      ProgressLine line(5, out, shown, [&] { return clock.now; });
      for (int k = 1; k <= 5; ++k) {
        // Shown, the five steps take 750 ms and stay inside the silent first second. Not shown,
        // they take 25 seconds, so only the flag can keep the file empty.
        clock.pass(shown ? 150 : 5000);
        line.done(static_cast<std::size_t>(k));
      }
    }
    EXPECT_EQ(text_of(out), "") << shown;
    std::fclose(out);
  }
}

// A client planned without a problem. The move is in ten-thousandths of a point: 50000 is 5
// points.
ReplanLine planned(long long move, MoveKind kind = MoveKind::points) {
  ReplanLine line;
  line.code = "AB  ";
  line.investments = 3;
  line.rule = "closed";
  line.move_kind = kind;
  line.move = move;
  return line;
}

// The limit is applied to the move as rounded for display: 49950 is 4.995, shown as 5.00, and
// counts as large, while 49949 is shown as 4.99 and does not. That way the closing count never
// contradicts the column above it.
TEST(ReplanTable, ALargeMoveIsOneOfFivePointsAsShown) {
  ReplanLine failed = planned(0);
  failed.problem = "GOVT NOT IN DATAZ";
  const std::vector<ReplanLine> lines = {planned(49949), planned(49950), planned(1'000'000), planned(0),
                                         planned(0, MoveKind::new_plan), planned(0, MoveKind::unknown), failed};
  // The failed client is among the 7 but not the 6. The two large moves are 49950 and 1000000; a
  // new plan and an unknown move are not counted.
  EXPECT_EQ(closing_line(lines, false), "re-planned 6 of 7 clients; 2 move a weight by 5 points or more\n");
  EXPECT_EQ(closing_line({planned(50000)}, false), "re-planned 1 of 1 client; 1 moves a weight by 5 points or more\n");
  const std::string table = table_text(lines);
  // The leading blank and the line end pin each text to the whole last column, so " 5.00" cannot
  // be met by a longer figure such as 15.00. The failed client's row has its problem right after
  // the code.
  for (const char* shown : {" 4.99\n", " 5.00\n", " 100.00\n", " 0.00\n", " new\n", " ?\n", "AB    GOVT NOT IN DATAZ\n"})
    EXPECT_NE(table.find(shown), std::string::npos) << shown;
}

TEST(ReplanTable, EachSetsRuleHasItsWord) {
  EXPECT_EQ(rule_word(SetsMethod::closed_form), "closed");
  EXPECT_EQ(rule_word(SetsMethod::closed_form_from_minimum_variance), "minvar");
  // The ways a long-only solution can turn out share one word, so the table does not tell them
  // apart.
  for (SetsMethod m : {SetsMethod::long_only, SetsMethod::long_only_no_range, SetsMethod::long_only_no_efficient_set,
                       SetsMethod::long_only_unsolvable})
    EXPECT_EQ(rule_word(m), "long-only");
  EXPECT_EQ(rule_word(SetsMethod::within_limits), "limits");
  EXPECT_EQ(rule_word(SetsMethod::limits_one_mix), "one-mix");
}

TEST(PlanWeights, TheRecommendedColumnIsFoundByItsHeadingAndTheMoneyMarketCounts) {
  // The layout of an earlier version, and one with more columns.
  const std::string older =
      "ITEM,TANGENCY,RECOMMENDED,AMOUNT,HELD,TRADE,UNITS\r\nRATE %,4.2500,,,,,\r\nRETURN %,9.1,8.2,,,,\r\n"
      "RISK %,9.1,8.2,,,,\r\nSHARPE,0.5,0.5,,,,\r\nGOVT,50.0000,40.0000,,,,\r\nCORP,50.0000,40.0000,,,,\r\n"
      "MONEY MARKET,,20.0000,,,,\r\nTOTAL,,,,,,\r\n";
  const std::string newer =
      "ITEM,TANGENCY,RECOMMENDED,TARGET,AMOUNT,HELD,TRADE,UNITS,WEIGHT AFTER %\r\nRATE %,4.2500,,,,,,,\r\n"
      "RETURN %,9.1,8.2,,,,,,\r\nRISK %,9.1,8.2,,,,,,\r\nSHARPE,0.5,0.5,,,,,,\r\nGOVT,50.0000,40.0000,,,,,,\r\n"
      "SMALL,50.0000,47.5,,,,,,\r\nMONEY MARKET,,12.5000,,,,,,\r\nTOTAL,,,,,,,,\r\n";
  const auto a = plantext::recommended_csv_weights(older);
  const auto b = plantext::recommended_csv_weights(newer);
  ASSERT_TRUE(a && b);
  // GOVT, CORP and MONEY MARKET. The rate, return, risk and Sharpe rows above them and the total
  // below are not weights and must not enter the map.
  EXPECT_EQ(a->size(), 3u);
  // One weight for each name here, because only one column is read; the sets file below gives ten
  // for each name.
  EXPECT_EQ(a->at("MONEY MARKET"), std::vector<long long>{200000});
  // CORP gone (40 to 0), SMALL new (0 to 47.5), the money market 20 to 12.5.
  EXPECT_EQ(plantext::largest_weight_change(*a, *b), 475000);
  // The result is a size without a sign, so the order of the two plans does not matter.
  EXPECT_EQ(plantext::largest_weight_change(*b, *a), 475000);
  // A text without the expected heading gives no result at all, and neither does one with a word
  // where a weight belongs. The caller can thus tell an unreadable plan from one with no weights.
  EXPECT_FALSE(plantext::recommended_csv_weights("SET,1\r\n"));
  EXPECT_FALSE(plantext::recommended_csv_weights("ITEM,RECOMMENDED\r\nSHARPE,1\r\nGOVT,ten\r\n"));
}

TEST(PlanWeights, TheSetsRowsStopAtTheMixAndANameWithACommaReadsBack) {
  std::string csv = ",SET 1,SET 2,SET 3,SET 4,SET 5,SET 6,SET 7,SET 8,SET 9,SET 10\r\n";
  for (const char* row : {"RETURN %", "RISK %", "R/R %", "BETA"}) csv += std::string(row) + ",1,1,1,1,1,1,1,1,1,1\r\n";
  // The name holds a comma and is therefore quoted in the file; it must come back as A,B without
  // the quotes. The last figure has four decimals to show that none are lost: 10.0001 becomes
  // 100001.
  csv += "\"A,B\",100,90,80,70,60,50,40,30,20,10.0001\r\n";
  csv += "CORP,0,10,20,30,40,50,60,70,80,89.9999\r\n";
  // The mix rows follow the weights directly. Were they read as weights, the map would hold more
  // than the two names expected below.
  csv += "MIX RETURN %,1,1,1,1,1,1,1,1,1,1\r\nMIX CORP,9,9,9,9,9,9,9,9,9,9\r\n";
  const auto weights = plantext::sets_csv_weights(csv);
  ASSERT_TRUE(weights);
  EXPECT_EQ(weights->size(), 2u);
  EXPECT_EQ(weights->at("A,B").back(), 100001);
  EXPECT_EQ(weights->at("CORP").back(), 899999);
  EXPECT_FALSE(plantext::sets_csv_weights("ITEM,TANGENCY\r\n"));
}

}  // namespace
}  // namespace qv::driver
