// `quorvant --import` as a user runs it: the shipped sample's round trip,
// the old DATAZ kept as DATAZ.bak, and every refusal with its status and its
// one line on standard error, DATAZ and DATAZ.bak left as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/folder_lock.h"
#include "support/command_run.h"
#include "support/scratch_dir.h"
#include "support/unprivileged.h"

namespace qv::testing {
namespace {

// The path is absolute in the source tree because the command runs with the scratch folder as its
// current folder, where a bare name such as in.csv would be looked up.
std::string sample_csv() { return (source_dir() / "data" / "sample-returns.csv").string(); }

// Splits at "\n" and drops it but keeps a "\r" before it, so lines of DATAZ are compared with
// their "\r". A final newline adds no empty line, and a missing one goes unnoticed here.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A record up to and including the "|" that ends its tenth return.
std::string up_to_the_yield(const std::string& record) {
  // Eleven bars are counted: one ends the name, ten end the returns. The first search starts at 0,
  // later ones just past the last bar found. "S&P  |1|2|3|4|5|6|7|8|9|10|0|" gives "S&P
  // |1|2|3|4|5|6|7|8|9|10|"; a record with fewer bars comes back whole.
  std::size_t end = 0;
  for (int bar = 0; bar < 11 && end != std::string::npos; ++bar) end = record.find('|', end + (bar ? 1 : 0));
  return end == std::string::npos ? record : record.substr(0, end + 1);
}

// The names go into a set because a directory iterator gives them in no fixed order. Hidden files
// and folders are listed too, so a leftover temporary makes a comparison fail.
std::set<std::string> entries(const ScratchDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.insert(entry.path().filename());
  return names;
}

// A small DATAZ of one series: the count and title, then a name padded to five characters, ten
// returns and a last field of 0, each record ending in "\r\n".
const std::string kOldDataz = "1|OLD|\r\nS&P  |1|2|3|4|5|6|7|8|9|10|0|\r\n";
// Differs from kOldDataz so that a test can tell a backup that was replaced from one left alone.
const std::string kOlderBackup = "older backup\r\n";

// Both old files exist beforehand, so the run must move DATAZ to DATAZ.bak and let go of the older
// backup. The new DATAZ is then compared with the shipped one, record by record.
TEST(ImportCommand, TheSampleComesBackAsTheShippedDatazAndTheOldOneIsKept) {
  ScratchDir dir;
  dir.write("DATAZ", kOldDataz);
  dir.write("DATAZ.bak", kOlderBackup);
  const CommandRun run = run_command({"--import", sample_csv()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> out = lines_of(run.out);
  // One line for the labels, one for each of the six series and the closing line make eight.
  ASSERT_EQ(out.size(), 8u) << run.out;
  EXPECT_EQ(out[0], "labels from column 1 \"year\"");
  EXPECT_EQ(out[1], "S&P    mean   17.73  from column 2 \"S&P\"");
  EXPECT_EQ(out[7],
            "Wrote DATAZ: 6 series, periods 1948 to 1957, 2 figures rounded to fewer than two decimals "
            "(the old one is DATAZ.bak)");
  EXPECT_EQ(dir.read("DATAZ.bak"), kOldDataz);

  // Read in binary so that the bytes, "\r" included, stay as they are in the shipped file.
  std::ifstream shipped_file(source_dir() / "data" / "DATAZ", std::ios::binary);
  std::ostringstream shipped_bytes;
  shipped_bytes << shipped_file.rdbuf();
  const std::vector<std::string> shipped = lines_of(shipped_bytes.str());
  const std::string written_bytes = dir.read("DATAZ");
  const std::vector<std::string> written = lines_of(written_bytes);
  ASSERT_EQ(written.size(), shipped.size());
  EXPECT_EQ(written[0], "6|IMPORTED FROM sample-returns.csv, 1948 TO 1957|\r");
  // Starts at 1 because record 0 is the title, which names the imported file and so differs from
  // the shipped one. Name and ten returns must match exactly; what follows is checked only against
  // the import's own "0|", not against the shipped record.
  for (std::size_t k = 1; k < written.size(); ++k) {
    EXPECT_EQ(up_to_the_yield(written[k]), up_to_the_yield(shipped[k])) << "record " << k;
    EXPECT_EQ(written[k].substr(up_to_the_yield(written[k]).size()), "0|\r") << "record " << k;
  }
  // Checked on the raw bytes, since lines_of gives the same lines with or without a last newline.
  EXPECT_EQ(written_bytes.back(), '\n');
  // Each series' header beside it, in DATAZ's order.
  EXPECT_EQ(dir.read("DATAZ.names"),
            "\"S&P  \",S&P\r\n\"TBL  \",TBL\r\n\"GOVT \",GOVT\r\n\"CORP \",CORP\r\nSMALL,SMALL\r\n\"CPI  \",CPI\r\n");
  EXPECT_EQ(entries(dir), (std::set<std::string>{"DATAZ", "DATAZ.bak", "DATAZ.names"})) << "no temporary file is left";
}

// With nothing to keep, the closing line must lack the bracketed note about DATAZ.bak, and the
// folder must hold only the two new files.
TEST(ImportCommand, WithoutAnOldDatazNoBackupIsMadeOrMentioned) {
  ScratchDir dir;
  const CommandRun run = run_command({"--import", sample_csv()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(lines_of(run.out).back(),
            "Wrote DATAZ: 6 series, periods 1948 to 1957, 2 figures rounded to fewer than two decimals");
  EXPECT_EQ(entries(dir), (std::set<std::string>{"DATAZ", "DATAZ.names"}));
}

// --import comes last here, after its own options, and "cash" must find the column "Cash" whatever
// its case. The file is separated by semicolons, not commas.
TEST(ImportCommand, OptionsComeInAnyOrder) {
  ScratchDir dir;
  std::string csv = "date;Index;Cash\n";
  // Eleven prices give ten returns, as the first row is only the base: the dates run from 2010 to
  // 2020 but the periods start in 2011. The index swings between 100 and 125, so its returns
  // alternate between 25 and -20 percent.
  for (int k = 0; k <= 10; ++k) csv += "20" + std::to_string(10 + k) + "-06-30;" + (k % 2 ? "125" : "100") + ";1\n";
  dir.write("prices.csv", csv);
  const CommandRun run =
      run_command({"--bills", "cash", "--prices", "--market", "Index", "--import", "prices.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The market column becomes the first series and is named "S&P  ", not "Index". A field holds
  // five characters: "25.00" fits, "-20.00" would take six and is written "-20.0". Those five
  // shortened figures are the ones the closing line counts.
  EXPECT_EQ(lines_of(dir.read("DATAZ")).at(1), "S&P  |25.00|-20.0|25.00|-20.0|25.00|-20.0|25.00|-20.0|25.00|-20.0|0|\r");
  EXPECT_EQ(lines_of(run.out).back(),
            "Wrote DATAZ: 2 series, periods 2011-06-30 to 2020-06-30, 5 figures rounded to fewer than two decimals");
}

// Ten years of the sample with one change; line 1 is the header.
std::string sample_with(const std::string& from, const std::string& to) {
  std::ifstream in(sample_csv(), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  // Only the first match is replaced, and text that is not found leaves the sample unchanged. An
  // empty "from" matches at 0 and replaces nothing, so sample_with("", "") is the sample as it
  // stands.
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// One refusal: how the folder is set up, and the exact status and error text expected. The label
// also becomes part of the test's name.
struct ErrorCase {
  std::string label;
  std::function<void(const ScratchDir&)> prepare;  // makes in.csv
  int status;
  std::string message;  // the whole of standard error
};

// GoogleTest finds this by the argument's type and prints the label in its messages instead of the
// bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.label; }

std::vector<ErrorCase> error_cases() {
  // The inner lambda holds its own copy of the text, as it runs long after this function has
  // returned.
  auto with = [](std::string text) { return [text](const ScratchDir& dir) { dir.write("in.csv", text); }; };
  return {
      {"too_few_periods", with(sample_with("1948,5.50,0.81,3.40,4.14,-2.11,2.71\n", "")), 4,
       "quorvant: in.csv: holds 9 rows; 10 are needed\n"},
      {"missing_cell", with(sample_with("1951,24.02,1.49,-3.93", "1951,24.02,,-3.93")), 4,
       "quorvant: in.csv:5: column \"TBL\": the cell is empty\n"},
      {"not_a_number", with(sample_with("-6.49", "n/a")), 4,
       "quorvant: in.csv:7: column \"SMALL\": \"n/a\" is not a number\n"},
      {"name_collision", with(sample_with("SMALL,CPI", "SMALLCAP,SMALLCO")), 4,
       "quorvant: in.csv: columns \"SMALLCAP\" and \"SMALLCO\" both become \"SMALL\": rename one\n"},
      {"no_market_column", with(sample_with("S&P", "Stocks")), 4,
       "quorvant: in.csv: no column named \"S&P\"; the columns are: year, Stocks, TBL, GOVT, CORP, SMALL, CPI; "
       "name one with --market COLUMN\n"},
      {"figure_too_wide", with(sample_with("52.62", "100000")), 4,
       "quorvant: in.csv:8: column \"S&P\": the return \"100000\" does not fit 5 characters\n"},
      {"dates_out_of_order", with(sample_with("1951,", "1947,")), 4,
       "quorvant: in.csv:4 and :5: the dates are not in order\n"},
      {"utf16", with(std::string("\xFF\xFEy\0e\0a\0r\0", 10)), 4,
       "quorvant: in.csv: the file is UTF-16: save it as CSV UTF-8\n"},
      {"missing_file", [](const ScratchDir&) {}, 4, "quorvant: in.csv cannot be read: No such file or directory\n"},
      {"a_folder", [](const ScratchDir& dir) { std::filesystem::create_directory(dir.path() / "in.csv"); }, 4,
       "quorvant: in.csv cannot be read: not a regular file\n"},
      {"a_fifo", [](const ScratchDir& dir) { ::mkfifo((dir.path() / "in.csv").c_str(), 0600); }, 4,
       "quorvant: in.csv cannot be read: not a regular file\n"},
      {"over_16_mib",
       [](const ScratchDir& dir) {
         // The file must exist before it can be resized. It is then stretched to 16777217 bytes,
         // one more than the limit, so the size alone is the reason for the refusal.
         dir.write("in.csv", sample_with("", ""));
         std::filesystem::resize_file(dir.path() / "in.csv", 16 * 1024 * 1024 + 1);
       },
       4, "quorvant: in.csv cannot be read: larger than 16 MB\n"},
      {"old_dataz_is_a_folder",
       [](const ScratchDir& dir) {
         dir.write("in.csv", sample_with("", ""));
         // The test has already written DATAZ as a file, and a folder cannot be created over it.
         // The input is good here, so the run gets as far as keeping the old DATAZ and fails
         // there.
         std::filesystem::remove(dir.path() / "DATAZ");
         std::filesystem::create_directory(dir.path() / "DATAZ");
       },
       3, "quorvant: DATAZ cannot be written: the old one cannot be kept as DATAZ.bak (not a regular file)\n"},
      {"backup_name_is_a_folder",
       [](const ScratchDir& dir) {
         dir.write("in.csv", sample_with("", ""));
         // DATAZ stays a regular file in this case, and its contents are compared afterwards: a
         // backup that cannot be put in place must not cost the user the old data.
         std::filesystem::remove(dir.path() / "DATAZ.bak");
         std::filesystem::create_directory(dir.path() / "DATAZ.bak");
       },
       3, "quorvant: DATAZ cannot be written: the old one cannot be kept as DATAZ.bak (Is a directory)\n"},
  };
}

class ImportRefuses : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ImportRefuses, WithItsStatusAndMessageAndWritesNothing) {
  const ErrorCase& c = GetParam();
  ScratchDir dir;
  dir.write("DATAZ", kOldDataz);
  dir.write("DATAZ.bak", kOlderBackup);
  // Comes after both old files are written, because some cases replace one of them with a folder.
  c.prepare(dir);
  // Taken after the setup so that in.csv, or a folder standing in its place, counts as already
  // there.
  const std::set<std::string> before = entries(dir);
  const CommandRun run = run_command({"--import", "in.csv"});
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.err, c.message);
  EXPECT_EQ(run.out, "");
  // Where the case made a folder of this name there are no contents to read, and the comparison of
  // names below has to do.
  if (!std::filesystem::is_directory(dir.path() / "DATAZ")) {
    EXPECT_EQ(dir.read("DATAZ"), kOldDataz);
  }
  if (!std::filesystem::is_directory(dir.path() / "DATAZ.bak")) {
    EXPECT_EQ(dir.read("DATAZ.bak"), kOlderBackup);
  }
  EXPECT_EQ(entries(dir), before) << "no file is made";
}

// GoogleTest builds test names from these labels, so each must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ImportRefuses, ::testing::ValuesIn(error_cases()),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.label; });

// A folder its user may read but not write: nothing can be made there, and
// both files stay. Run as a user without privileges, as root writes anywhere.
TEST(ImportRefuses, AnUnwritableFolderWithStatusThree) {
  ScratchDir dir;
  dir.write("DATAZ", kOldDataz);
  dir.write("DATAZ.bak", kOlderBackup);
  dir.write("in.csv", sample_with("", ""));
  // Makes the files readable to another user whatever the umask was. They are written before the
  // folder loses its write permission, since an ordinary user could add none afterwards.
  for (const char* name : {"DATAZ", "DATAZ.bak", "in.csv"}) ::chmod((dir.path() / name).c_str(), 0644);
  ::chmod(dir.path().c_str(), 0555);
  // The outcome is folded into one bool, and an empty optional means that the command could not be
  // run as such a user. That case is skipped rather than failed.
  const std::optional<bool> refused = as_unprivileged_user([] {
    const CommandRun run = run_command({"--import", "in.csv"});
    return run.status == 3 && run.out.empty() &&
           run.err ==
               "quorvant: DATAZ cannot be written: Permission denied\n";
  });
  if (!refused) GTEST_SKIP() << "cannot run as a user without privileges here";
  EXPECT_TRUE(*refused);
  EXPECT_EQ(dir.read("DATAZ"), kOldDataz);
  EXPECT_EQ(dir.read("DATAZ.bak"), kOlderBackup);
  EXPECT_EQ(entries(dir), (std::set<std::string>{"DATAZ", "DATAZ.bak", "in.csv"}));
}

// With no DATAZ there is nothing to back up, yet the line is the same as with one: the failure is
// reported as that of writing DATAZ, not of keeping the old one.
TEST(ImportRefuses, AnUnwritableFolderWithoutDatazWithStatusThree) {
  ScratchDir dir;
  dir.write("in.csv", sample_with("", ""));
  ::chmod((dir.path() / "in.csv").c_str(), 0644);
  ::chmod(dir.path().c_str(), 0555);
  const std::optional<bool> refused = as_unprivileged_user([] {
    const CommandRun run = run_command({"--import", "in.csv"});
    return run.status == 3 && run.out.empty() && run.err == "quorvant: DATAZ cannot be written: Permission denied\n";
  });
  if (!refused) GTEST_SKIP() << "cannot run as a user without privileges here";
  EXPECT_TRUE(*refused);
  EXPECT_EQ(entries(dir), (std::set<std::string>{"in.csv"}));
}

TEST(ImportRefuses, WhileAnotherRunHoldsTheFolderWithStatusFive) {
  ScratchDir dir;
  dir.write("DATAZ", kOldDataz);
  dir.write("in.csv", sample_with("", ""));
  // The lock is held by the test itself and has to stay in scope until the command has finished.
  const files::FolderLock held = files::FolderLock::take_current_folder();
  // Without the lock the command would go ahead and import, and the checks below would fail for a
  // misleading reason.
  ASSERT_TRUE(held.held());
  const CommandRun run = run_command({"--import", "in.csv"});
  EXPECT_EQ(run.status, 5);
  // Compared with the program's own constant plus a newline, so a change of its wording does not
  // break this test.
  EXPECT_EQ(run.err, std::string(files::kFolderBusyMessage) + "\n");
  EXPECT_EQ(dir.read("DATAZ"), kOldDataz);
  EXPECT_EQ(entries(dir), (std::set<std::string>{"DATAZ", "in.csv"}));
}

// The second line of standard error in each usage refusal; an option added to the import has to be
// added here too.
const std::string kImportUsage =
    "usage: quorvant --import FILE [--fractions | --prices] [--per N] [--market COLUMN] [--bills COLUMN]"
    " [--returns-anyway]\n";

// The arguments are the whole command line after the program's name, so a case may leave out
// --import or put it later.
struct UsageCase {
  const char* label;
  std::vector<std::string> args;
  const char* problem;  // the line before the usage line, after "quorvant: "
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.label; }

class ImportUsage : public ::testing::TestWithParam<UsageCase> {};

// a.csv is a good file, so a refusal of a case that names it comes from the arguments alone. No
// DATAZ may appear.
TEST_P(ImportUsage, IsRefusedWithStatusTwoBeforeAnyFileIsRead) {
  ScratchDir dir;
  dir.write("a.csv", sample_with("", ""));
  const CommandRun run = run_command(GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, std::string("quorvant: ") + GetParam().problem + "\n" + kImportUsage);
  EXPECT_EQ(entries(dir), (std::set<std::string>{"a.csv"}));
}

// The values 1 and 61 lie just outside the range of --per, and "12x" shows that a number with
// trailing characters is refused. "X" and "x" count as one column because case is ignored. A clash
// names the options in a fixed order, not as typed: --returns-anyway before --prices is still
// reported with --prices first. Help is quoted in the form given, -h or --help.
INSTANTIATE_TEST_SUITE_P(
    Table, ImportUsage,
    ::testing::Values(
        UsageCase{"no_file", {"--import"}, "--import needs a file name"},
        UsageCase{"empty_file_name", {"--import", ""}, "--import needs a file name"},
        UsageCase{"with_help", {"--import", "a.csv", "--help"}, "--import and --help cannot be given together"},
        UsageCase{"with_short_help", {"-h", "--import", "a.csv"}, "--import and -h cannot be given together"},
        UsageCase{"with_version", {"--import", "a.csv", "--version"}, "--import and --version cannot be given together"},
        UsageCase{"with_long_only", {"--long-only", "--import", "a.csv"},
                  "--import and --long-only cannot be given together"},
        UsageCase{"with_settings", {"--import", "a.csv", "--settings"},
                  "--import and --settings cannot be given together"},
        UsageCase{"option_without_import", {"--per", "12"}, "the import's options need --import FILE"},
        UsageCase{"per_too_small", {"--import", "a.csv", "--per", "1"}, "--per needs a number from 2 to 60"},
        UsageCase{"per_too_large", {"--import", "a.csv", "--per", "61"}, "--per needs a number from 2 to 60"},
        UsageCase{"per_not_a_number", {"--import", "a.csv", "--per", "12x"}, "--per needs a number from 2 to 60"},
        UsageCase{"per_without_number", {"--import", "a.csv", "--per"}, "--per needs a number from 2 to 60"},
        UsageCase{"fractions_and_prices", {"--import", "a.csv", "--fractions", "--prices"},
                  "--fractions and --prices cannot be given together"},
        UsageCase{"fractions_with_value", {"--import", "a.csv", "--fractions=1"}, "--fractions takes no value"},
        UsageCase{"import_twice", {"--import", "a.csv", "--import", "a.csv"}, "--import can be given only once"},
        UsageCase{"market_without_column", {"--import", "a.csv", "--market"}, "--market needs a column name"},
        UsageCase{"an_operand", {"--import", "a.csv", "b.csv"}, "unexpected argument 'b.csv'"},
        UsageCase{"unknown_option", {"--import", "a.csv", "--bogus"}, "unknown option '--bogus'"},
        UsageCase{"market_and_bills_one_column", {"--import", "a.csv", "--market", "X", "--bills", "x"},
                  "--market and --bills name the same column"},
        UsageCase{"prices_and_returns_anyway", {"--import", "a.csv", "--returns-anyway", "--prices"},
                  "--prices and --returns-anyway cannot be given together"},
        UsageCase{"returns_anyway_twice", {"--import", "a.csv", "--returns-anyway", "--returns-anyway"},
                  "--returns-anyway can be given only once"},
        UsageCase{"returns_anyway_with_value", {"--import", "a.csv", "--returns-anyway=yes"},
                  "--returns-anyway takes no value"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace qv::testing
