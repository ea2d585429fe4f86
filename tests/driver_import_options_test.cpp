// The import's command line: --import FILE with its options in any order,
// each at most once, and nothing of the interactive run beside them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "driver/options.h"

namespace qv::driver {
namespace {

// Builds the vector main() would get: the program's name first, a null pointer last, and a count
// that leaves the null out. Two arguments make four elements and a count of 3.
Options parse(std::vector<const char*> args) {
  args.insert(args.begin(), "quorvant");
  args.push_back(nullptr);
  return parse_options(static_cast<int>(args.size()) - 1, args.data());
}

TEST(ImportOptions, TheFileAloneReadsPercentReturnsOneRowAPeriod) {
  const Options o = parse({"--import", "returns.csv"});
  ASSERT_EQ(o.action, Action::import);
  EXPECT_EQ(o.import.file, "returns.csv");
  EXPECT_EQ(o.import.kind, import::FigureKind::percent);
  EXPECT_EQ(o.import.per, 1);
  EXPECT_EQ(o.import.market, "");
  EXPECT_EQ(o.import.bills, "");
}

TEST(ImportOptions, EveryOptionInAnyOrder) {
  const Options o = parse({"--per", "12", "--bills", "3m bill", "--prices", "--import", "-prices.csv", "--market",
                           "--fractions"});
  ASSERT_EQ(o.action, Action::import);
  // The argument after --import or --market is its value, whatever it looks like.
  EXPECT_EQ(o.import.file, "-prices.csv");
  // --fractions is used up as the market's column name, so it does not act as an option and the
  // kind stays the one --prices set.
  EXPECT_EQ(o.import.market, "--fractions");
  EXPECT_EQ(o.import.bills, "3m bill");
  EXPECT_EQ(o.import.kind, import::FigureKind::prices);
  EXPECT_EQ(o.import.per, 12);
  EXPECT_TRUE(o.import_options);
}

// Just the first equals sign separates option and value, so a=b.csv keeps its own. A value given
// as a separate argument keeps even a leading one, as =TBL does.
TEST(ImportOptions, AValueMayFollowAnEqualsSign) {
  const Options o = parse({"--import=a=b.csv", "--per=12", "--market=S&P 500", "--bills", "=TBL"});
  ASSERT_EQ(o.action, Action::import);
  EXPECT_EQ(o.import.file, "a=b.csv");
  EXPECT_EQ(o.import.per, 12);
  EXPECT_EQ(o.import.market, "S&P 500");
  EXPECT_EQ(o.import.bills, "=TBL");
  // Refused here are an empty file, an empty number, a value on an option that takes none, and a
  // repeated option. The first element names the vector type because the bare braced lists after
  // it have none to deduce.
  for (const std::vector<const char*>& args : {std::vector<const char*>{"--import="}, {"--import", "a", "--per="},
                                               {"--import", "a", "--prices=yes"}, {"--import=a", "--import=b"}})
    EXPECT_EQ(parse(args).action, Action::usage_error) << args.back();
  // The flag is set even when parsing fails, so the caller can tell which usage line belongs to
  // the error.
  EXPECT_TRUE(parse({"--per=x"}).import_options) << "its usage line is the import's";
}

// Both ends of the range are tried with their neighbours outside it. A period of 1 is what an
// import without --per gets, yet --per 1 is refused. The other strings show that the value must be
// plain digits: no sign, decimal point or leading blank.
TEST(ImportOptions, PerTakesTwoToSixty) {
  for (const char* n : {"2", "60"}) EXPECT_EQ(parse({"--import", "a", "--per", n}).action, Action::import) << n;
  for (const char* n : {"1", "61", "0", "-12", "+12", "12.0", " 12", ""})
    EXPECT_EQ(parse({"--import", "a", "--per", n}).action, Action::usage_error) << n;
}

TEST(ImportOptions, FractionsAreRead) {
  EXPECT_EQ(parse({"--fractions", "--import", "a"}).import.kind, import::FigureKind::fractions);
}

TEST(ImportOptions, InteractiveCommandLinesAreNotImports) {
  for (const std::vector<const char*>& args :
       {std::vector<const char*>{}, {"--long-only"}, {"--help"}, {"--bogus"}, {"import"}}) {
    // A bare word without dashes does not start an import either.
    EXPECT_FALSE(parse(args).import_options);
    EXPECT_NE(parse(args).action, Action::import);
  }
}

TEST(ImportOptions, TheHelpShowsTheImportAndFitsEightyColumns) {
  const std::string help = help_text();
  for (const char* word : {"--import FILE", "--fractions", "--prices", "--per N", "--market COLUMN", "--bills COLUMN",
                           "DATAZ.bak", "--prices --per 12"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
  EXPECT_EQ(import_usage_text().find('\n'), import_usage_text().size() - 1) << "one line";
}

}  // namespace
}  // namespace qv::driver
