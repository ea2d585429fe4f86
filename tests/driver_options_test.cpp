// The command line parser: exactly one of no option, --long-only, --help or
// --version; everything else is a usage error.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "driver/options.h"

namespace qv::driver {
namespace {

// Hands argument lists to parse_options and checks the action and the two flags that come back,
// then checks the wording and layout of usage_text and help_text. A table row holds the arguments
// alone; the parameterised test puts the program's name in front and a null pointer behind, as
// main() would receive them. A list that is refused is expected back as Action::usage_error with
// both flags false, even when a valid --long-only came first.
struct ParseCase {
  const char* label;
  std::vector<const char*> args;  // after the program's name
  Action action;
  bool long_only;
  // Last and with a default, so that a row may leave it out and expect false.
  bool settings = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failed case;
// without it the struct would be shown as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.label; }

class ParseOptions : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseOptions, GivesTheActionAndTheFlag) {
  const ParseCase& c = GetParam();
  std::vector<const char*> argv{"quorvant"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  argv.push_back(nullptr);  // argv[argc] is a null pointer, as in main()
  // The closing null pointer is not counted: for --help the vector holds three entries and argc is
  // 2.
  const Options o = parse_options(static_cast<int>(argv.size()) - 1, argv.data());
  EXPECT_EQ(o.action, c.action);
  EXPECT_EQ(o.long_only, c.long_only);
  EXPECT_EQ(o.settings, c.settings);
}

// The refused spellings rule out what getopt_long would accept: --long as a short form of
// --long-only, and -- as the end of the options. --settings and --long-only may come in either
// order and still run the program.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseOptions,
    ::testing::Values(ParseCase{"none", {}, Action::run, false},
                      ParseCase{"long_only", {"--long-only"}, Action::run, true},
                      ParseCase{"help", {"--help"}, Action::help, false},
                      ParseCase{"version", {"--version"}, Action::version, false},
                      ParseCase{"help_then_version", {"--help", "--version"}, Action::usage_error, false},
                      ParseCase{"long_only_then_help", {"--long-only", "--help"}, Action::usage_error, false},
                      ParseCase{"long_only_twice", {"--long-only", "--long-only"}, Action::usage_error, false},
                      ParseCase{"option_then_operand", {"--version", "DATAZ"}, Action::usage_error, false},
                      ParseCase{"unknown", {"--bogus"}, Action::usage_error, false},
                      ParseCase{"short_h", {"-h"}, Action::help, false},
                      ParseCase{"short_h_then_version", {"-h", "--version"}, Action::usage_error, false},
                      ParseCase{"other_short", {"-x"}, Action::usage_error, false},
                      ParseCase{"empty_string", {""}, Action::usage_error, false},
                      ParseCase{"lone_dashes", {"--"}, Action::usage_error, false},
                      ParseCase{"upper_case", {"--HELP"}, Action::usage_error, false},
                      ParseCase{"prefix_of_an_option", {"--long"}, Action::usage_error, false},
                      ParseCase{"option_with_value", {"--long-only=yes"}, Action::usage_error, false},
                      ParseCase{"operand", {"DATAZ"}, Action::usage_error, false},
                      ParseCase{"settings", {"--settings"}, Action::run, false, true},
                      ParseCase{"long_only_and_settings", {"--long-only", "--settings"}, Action::run, true, true},
                      ParseCase{"settings_and_long_only", {"--settings", "--long-only"}, Action::run, true, true},
                      ParseCase{"settings_twice", {"--settings", "--settings"}, Action::usage_error, false},
                      ParseCase{"settings_and_help", {"--settings", "--help"}, Action::usage_error, false},
                      ParseCase{"short_h_and_settings", {"-h", "--settings"}, Action::usage_error, false},
                      ParseCase{"settings_and_version", {"--settings", "--version"}, Action::usage_error, false},
                      ParseCase{"both_and_version", {"--long-only", "--settings", "--version"}, Action::usage_error,
                                false},
                      ParseCase{"settings_with_value", {"--settings=1"}, Action::usage_error, false}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.label); });

// With argc 0 there is not even a program name, so the parser must not start from argv[1].
TEST(ParseOptions, NoArgumentVectorAtAllRunsTheProgram) {
  // Some launchers start a program with argc 0.
  const char* const argv[] = {nullptr};
  EXPECT_EQ(parse_options(0, argv).action, Action::run);
}

// getline drops the line ends and also returns a last line that has none, so a caller that needs
// the final newline checks back() itself.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(OptionTexts, UsageIsOneLineNamingEveryOption) {
  const std::string usage = usage_text();
  ASSERT_EQ(lines_of(usage).size(), 1u);
  EXPECT_EQ(usage.back(), '\n');
  EXPECT_EQ(usage.rfind("usage: quorvant ", 0), 0u) << usage;
  for (const char* option : {"--long-only", "--settings", "--help", "--version"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(OptionTexts, HelpStartsWithTheUsageAndFitsEightyColumns) {
  const std::string help = help_text();
  // Compares with usage_text() itself, so the two texts cannot drift apart unnoticed.
  EXPECT_EQ(help.rfind(usage_text(), 0), 0u);
  EXPECT_EQ(help.back(), '\n');
  for (const std::string& line : lines_of(help)) {
    EXPECT_LE(line.size(), 80u) << line;
    // A tab is one character for size() but may fill up to eight columns, which would make the
    // width check above wrong.
    EXPECT_EQ(line.find('\t'), std::string::npos) << line;
  }
}

TEST(OptionTexts, HelpNamesTheFilesTheKeysAndEveryExitStatus) {
  const std::string help = help_text();
  for (const char* word : {"DATAZ", "alocdump", "code1..code4", "code.html", "STAT", "Alt-X", "Ctrl-J", "Ctrl-U",
                           "F1", "Insert", "Shift-Tab", "Esc", "2 to 9 investments in a plan", "2 to 10"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
  // Each status stands at the start of its own line in the exit status list.
  const std::vector<std::string> lines = lines_of(help);
  for (const char* status : {"0", "1", "2", "3", "70"}) {
    bool found = false;
    // Two blanks on both sides make the match exact: the line for 70 does not count for 0, nor a
    // line beginning "2 to 9" for 2.
    for (const std::string& line : lines) found = found || line.rfind(std::string("  ") + status + "  ", 0) == 0;
    EXPECT_TRUE(found) << "exit status " << status;
  }
}

}  // namespace
}  // namespace qv::driver
