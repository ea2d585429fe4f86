// The client file readers: defaults for the entries, the plan's inputs, and
// what they make of short, long and odd files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "clientfiles/client_files.h"
#include "clientfiles/record_parsing.h"
#include "support/scratch_dir.h"

#include "support/escaped.h"
#include "support/statistics_fixture.h"

namespace qv::clientfiles {
namespace {

using qv::testing::escaped;

using testing::ScratchDir;

// The code must be four characters, padded with blanks: with its terminator it fills namee
// exactly, and a longer one would run past the array. The names that come back are the code and a
// digit, so "AB  " gives "AB  1" to "AB  4", the names the tests write under.
ClientFileNames names_for(const char* code) {
  char namee[5];
  std::strcpy(namee, code);
  ClientFileNames names;
  filenam(namee, names);
  return names;
}

// The header line that stands before the record in a client file. The readers take their fields
// from the line after it.
const std::string kHead = "AB   FILE \r\n";

// The names record has eleven fields, ten names and then the count. With three names, seven empty
// fields must stand before the 3, or the count would be read as a name. The count stays text in
// yno, as an entry's default.
TEST(Bldfile, ReloadsNamesAndCountAsTheEntriesDefaults) {
  ScratchDir dir;
  dir.write("AB  1", kHead + "ALPHA|BETA |GAMMA||||||||3|");
  WorkingState ws;
  bldfile(ws, names_for("AB  "));
  EXPECT_STREQ(ws.varnam[1], "ALPHA");
  EXPECT_STREQ(ws.varnam[2], "BETA ");
  EXPECT_STREQ(ws.varnam[3], "GAMMA");
  EXPECT_STREQ(ws.varnam[4], "");
  EXPECT_STREQ(ws.yno, "3");
}

// With no file there, bldfile changes nothing, so a fresh state keeps its empty names and count.
TEST(Bldfile, ANewClientLeavesNamesAndCountAsTheyWere) {
  ScratchDir dir;
  WorkingState ws;
  bldfile(ws, names_for("NEW "));
  EXPECT_STREQ(ws.varnam[1], "");
  EXPECT_STREQ(ws.yno, "");
}

// A file that is there but holds no record differs from a missing one: it clears the old defaults.
// "OLD  " and "4" are set first so that the clearing shows, for a header with its line end, a
// header without one and a file of no bytes.
TEST(Bldfile, ANamesFileEndingAfterItsHeaderGivesEmptyNamesNotTheHeader) {
  for (const std::string& bytes : {kHead, std::string("AB   FILE "), std::string()}) {
    ScratchDir dir;
    dir.write("AB  1", bytes);
    WorkingState ws;
    std::strcpy(ws.varnam[1], "OLD  ");
    std::strcpy(ws.yno, "4");
    bldfile(ws, names_for("AB  "));
    EXPECT_STREQ(ws.varnam[1], "") << "file \"" << bytes << "\"";
    EXPECT_STREQ(ws.yno, "") << "file \"" << bytes << "\"";
  }
}

TEST(Bldfile, AFolderInThePlaceOfTheFileIsSkipped) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "AB  1");
  WorkingState ws;
  std::strcpy(ws.varnam[1], "KEEP ");
  bldfile(ws, names_for("AB  "));
  EXPECT_STREQ(ws.varnam[1], "KEEP ");
}

// One form of the names file. The label also becomes the end of the test's name, so it must be
// unique and hold just letters, digits and underscores.
struct LineEndCase {
  const char* label;
  std::string bytes;
};

// GoogleTest finds this by its name and argument type, and prints the label in place of the
// struct's bytes when a case fails.
void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.label; }

class LineEndTest : public ::testing::TestWithParam<LineEndCase> {};

// The same names file in every form a DOS or Unix editor might leave it.
TEST_P(LineEndTest, ReadsTheSameRecord) {
  ScratchDir dir;
  dir.write("AB  1", GetParam().bytes);
  WorkingState ws;
  bldfile(ws, names_for("AB  "));
  EXPECT_STREQ(ws.varnam[1], "ALPHA");
  EXPECT_STREQ(ws.varnam[2], "BETA ");
  EXPECT_STREQ(ws.yno, "2");
}

// Each form must give ALPHA, "BETA " and 2. The long header shows that the record is found by the
// line end and not at a fixed offset, and the last form that reading stops after the second line.
// Ctrl-Z is the DOS end-of-file mark, so the text behind it is not read.
INSTANTIATE_TEST_SUITE_P(
    Forms, LineEndTest,
    ::testing::Values(LineEndCase{"crlf", "AB   FILE \r\nALPHA|BETA |||||||||2|"},
                      LineEndCase{"lf", "AB   FILE \nALPHA|BETA |||||||||2|"},
                      LineEndCase{"record_line_end", "AB   FILE \r\nALPHA|BETA |||||||||2\r\n"},
                      LineEndCase{"ctrl_z", "AB   FILE \r\nALPHA|BETA |||||||||2|\x1A" "GARBAGE|X|"},
                      LineEndCase{"long_header", "AB   FILE " + std::string(500, '-') + "\r\nALPHA|BETA |||||||||2|"},
                      LineEndCase{"second_line_ignored", "AB   FILE \r\nALPHA|BETA |||||||||2|\r\nX|Y|Z|"}),
    [](const auto& info) { return std::string(info.param.label); });

// The fields before the mark are kept. The third name and the count read as empty, although the
// bytes after the mark hold GAMMA and 3.
TEST(Bldfile, ACtrlZInsideTheRecordEndsIt) {
  ScratchDir dir;
  dir.write("AB  1", kHead + "ALPHA|BETA |\x1A" "GAMMA|||||||||3|");
  WorkingState ws;
  bldfile(ws, names_for("AB  "));
  EXPECT_STREQ(ws.varnam[2], "BETA ");
  EXPECT_STREQ(ws.varnam[3], "");
  EXPECT_STREQ(ws.yno, "");
}

TEST(Readers, FieldsLongerThanTheirTargetsAreCutOrConvertedWhole) {
  ScratchDir dir;
  const std::string long_name(100000, 'W');
  dir.write("AB  1", kHead + long_name + "|BETA |||||||||12345|");
  dir.write("AB  2", kHead + "      0.12300000000000000000000000000001|" + std::string(40, ' ') + "-7.5|");
  dir.write("AB  4", kHead + "123456.789|" + std::string(30, ' ') + "2.250|");
  const ClientFileNames names = names_for("AB  ");

  WorkingState ws;
  bldfile(ws, names);
  // A name keeps its first five characters, and yno has room for just two of the count's digits.
  // The plan's count below is converted from the whole field, so the same "12345" gives "12" here
  // and 12345 there.
  EXPECT_STREQ(ws.varnam[1], "WWWWW");
  EXPECT_STREQ(ws.varnam[2], "BETA ");
  EXPECT_STREQ(ws.yno, "12");

  PlanState plan;
  secfile(plan, names);
  varfile(plan, names);
  EXPECT_STREQ(plan.data.a_str[1], "WWWWW");
  EXPECT_EQ(plan.data.n, 12345);
  EXPECT_EQ(plan.data.retin[1], 0.123f);
  EXPECT_EQ(plan.data.retin[2], -7.5f);
  // The slot holds nine characters and a terminator. Cutting "123456.789" at nine would leave
  // "123456.78", so the last digit shows that the figure is rounded to fit. In the second slot a
  // plain cut would keep nothing but the leading blanks.
  EXPECT_STREQ(plan.data.covar[1], "123456.79");
  EXPECT_EQ(plan.data.covar[2][9], '\0');
  EXPECT_NEAR(std::atof(plan.data.covar[2]), 2.25, 1e-9);
}

TEST(Secfile, ReadsNamesCountReturnsAndDeviations) {
  ScratchDir dir;
  dir.write("AB  1", kHead + "ALPHA|BETA |GAMMA||||||||3.9|");
  dir.write("AB  2", kHead + "  0.125| -0.050|  0.123|  0.000|");
  dir.write("AB  3", kHead + "  0.150|  0.100|");
  PlanState plan;
  // Set to a figure other than 0 beforehand, so that the 0 expected at the end can come just from
  // the reader. The deviations file has two fields, and the third slot is overwritten rather than
  // left.
  plan.data.devin[3] = 5.0f;
  secfile(plan, names_for("AB  "));
  EXPECT_STREQ(plan.data.a_str[2], "BETA ");
  EXPECT_EQ(plan.data.n, 3);  // 3.9 truncated toward zero
  EXPECT_EQ(plan.data.retin[1], 0.125f);
  EXPECT_EQ(plan.data.retin[2], -0.05f);
  EXPECT_EQ(plan.data.devin[2], 0.1f);
  EXPECT_EQ(plan.data.devin[3], 0.0f);  // missing field reads as 0
}

// Each file stands by itself: with file 2 alone in the folder, the returns are read while the
// names, the count, the deviations and the covariances keep what they held.
TEST(Secfile, MissingFilesKeepTheirTargets) {
  ScratchDir dir;
  dir.write("AB  2", kHead + "  0.125|");
  PlanState plan;
  std::strcpy(plan.data.a_str[1], "KEEP ");
  plan.data.n = 4;
  plan.data.devin[1] = 0.5f;
  std::strcpy(plan.data.covar[1], " 9.999");
  secfile(plan, names_for("AB  "));
  varfile(plan, names_for("AB  "));
  EXPECT_STREQ(plan.data.a_str[1], "KEEP ");
  EXPECT_EQ(plan.data.n, 4);
  EXPECT_EQ(plan.data.retin[1], 0.125f);
  EXPECT_EQ(plan.data.devin[1], 0.5f);
  EXPECT_STREQ(plan.data.covar[1], " 9.999");
}

// A FIFO is never waited on and a folder never read: each reads as a file
// that cannot be read, and its targets keep what they held.
TEST(Secfile, FifosAndFoldersInThePlaceOfTheFilesAreSkipped) {
  ScratchDir dir;
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
  // reader that simply opened it would hang the test.
  ASSERT_EQ(::mkfifo("AB  1", 0600), 0);
  std::filesystem::create_directory(dir.path() / "AB  2");
  ASSERT_EQ(::mkfifo("AB  3", 0600), 0);
  std::filesystem::create_directory(dir.path() / "AB  4");
  PlanState plan;
  std::strcpy(plan.data.a_str[1], "KEEP ");
  plan.data.n = 4;
  plan.data.retin[1] = 0.25f;
  plan.data.devin[1] = 0.5f;
  std::strcpy(plan.data.covar[1], " 9.999");
  secfile(plan, names_for("AB  "));
  varfile(plan, names_for("AB  "));
  EXPECT_STREQ(plan.data.a_str[1], "KEEP ");
  EXPECT_EQ(plan.data.n, 4);
  EXPECT_EQ(plan.data.retin[1], 0.25f);
  EXPECT_EQ(plan.data.devin[1], 0.5f);
  EXPECT_STREQ(plan.data.covar[1], " 9.999");
  // bldfile reads the same names file as secfile but into the working state, so it is checked
  // against the FIFO as well.
  WorkingState ws;
  std::strcpy(ws.varnam[1], "KEEP ");
  bldfile(ws, names_for("AB  "));
  EXPECT_STREQ(ws.varnam[1], "KEEP ");
}

struct CountCase {
  const char* field;
  int n;
};

// The field is escaped so that a case such as " 7\n" shows its line end in the test output.
void PrintTo(const CountCase& c, std::ostream* os) { *os << "\"" << escaped(c.field) << "\""; }

class CountFieldTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountFieldTest, TruncatesTowardZeroWithinIntsRange) { EXPECT_EQ(count_field(GetParam().field), GetParam().n); }

// Converting a double outside int's range is undefined in C++, so such figures must be held at the
// limits first: 1e30 and inf give INT_MAX, -1e30 gives INT_MIN. Text that is no number, and nan,
// give 0. The cut is toward zero, so -2.7 gives -2 and not -3.
INSTANTIATE_TEST_SUITE_P(Fields, CountFieldTest,
                         ::testing::Values(CountCase{"3", 3}, CountCase{"10", 10}, CountCase{"3.9", 3},
                                           CountCase{" 7\n", 7}, CountCase{"-2.7", -2}, CountCase{"", 0},
                                           CountCase{"abc", 0}, CountCase{"nan", 0}, CountCase{"1e30", INT_MAX},
                                           CountCase{"-1e30", INT_MIN}, CountCase{"inf", INT_MAX}));

// Blanks around N/A do not matter, but its case and any other character do: "N/Ax" and "n/a" fall
// through to the number reading and give 0. NaN never equals itself, hence isnan for the first
// group. A bar ends the number, as in "-0.250|".
TEST(Fields, NotAvailableReadsBackAsNoNumberAndAnythingElseAsAtofReadsIt) {
  for (const char* text : {"N/A", "  N/A", "N/A  ", " N/A "}) EXPECT_TRUE(std::isnan(number_field(text))) << text;
  EXPECT_EQ(number_field(" 12.500"), 12.5f);
  EXPECT_EQ(number_field("-0.250|"), -0.25f);
  EXPECT_EQ(number_field(""), 0.0f);
  EXPECT_EQ(number_field("N/Ax"), 0.0f);  // not the text of a missing figure
  EXPECT_EQ(number_field("n/a"), 0.0f);
}

// The files keep three decimals, so -0.0456 comes back as -0.046. Deviations are the roots of the
// diagonal: 0.0225 gives 0.15 and 0.0004 gives 0.02. Covariances are stored times 100, so
// 0.00123456 becomes 0.123456 and then " 0.123" in slot 2, the pair (1,2).
TEST(ClientFileRoundTrip, ValuesComeBackRoundedToThreeDecimals) {
  ScratchDir dir;
  WorkingState ws;
  std::strcpy(ws.namee, "RT  ");
  ws.vbls = 2;
  std::strcpy(ws.varnam[1], "ONE  ");
  std::strcpy(ws.varnam[2], "TWO  ");
  ws.avgdat[1] = 0.12345f;
  ws.avgdat[2] = -0.0456f;
  ws.covdat[1][1] = 0.0225f;
  ws.covdat[2][2] = 0.0004f;
  ws.covdat[1][2] = 0.00123456f;
  // Called once the diagonal is set, since the deviations come from it.
  testing::keep_deviations(ws);
  const ClientFileNames names = names_for("RT  ");
  // Serves just to receive the slot texts that saving fills in, which are later compared with
  // those varfile reads back from the file.
  PlanState written;
  ASSERT_TRUE(save_client_files(ws, names, written.data.covar).ok());

  PlanState plan;
  secfile(plan, names);
  varfile(plan, names);
  EXPECT_EQ(plan.data.n, 2);
  EXPECT_STREQ(plan.data.a_str[2], "TWO  ");
  EXPECT_EQ(plan.data.retin[1], 0.123f);
  EXPECT_EQ(plan.data.retin[2], -0.046f);
  EXPECT_EQ(plan.data.devin[1], 0.15f);
  EXPECT_EQ(plan.data.devin[2], 0.02f);
  EXPECT_STREQ(plan.data.covar[2], " 0.123");
  // All 55 slots are compared, including those that two investments leave empty.
  for (int s = 1; s <= 55; ++s) EXPECT_STREQ(plan.data.covar[s], written.data.covar[s]) << "slot " << s;
}

}  // namespace
}  // namespace qv::clientfiles
