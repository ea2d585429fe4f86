// The client files as written, byte for byte, and what a failed write leaves.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <limits>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "clientfiles/client_files.h"
#include "support/scratch_dir.h"
#include "support/unprivileged.h"
#include "support/statistics_fixture.h"

namespace qv::clientfiles {
namespace {

using testing::ScratchDir;

// Builds the runs of equal fields that close a record, such as seven "  0.000|" after three
// investments.
std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int t = 0; t < times; ++t) out += text;
  return out;
}

// Puts the code into the state as well as into the file names, so that the two agree when the
// files are saved. The code is four characters, padded with blanks.
ClientFileNames names_for(const char* code, WorkingState& ws) {
  std::strcpy(ws.namee, code);
  ClientFileNames names;
  filenam(ws.namee, names);
  return names;
}

// Three investments. The lower triangle of covdat holds a value no writer may
// use, so a writer that reads [j][i] instead of [i][j] shows.
WorkingState three_investments() {
  WorkingState ws;
  ws.vbls = 3;
  std::strcpy(ws.varnam[1], "ALPHA");
  std::strcpy(ws.varnam[2], "BETA ");
  std::strcpy(ws.varnam[3], "GAMMA");
  ws.avgdat[1] = 0.125f;
  ws.avgdat[2] = -0.05f;
  // More than three decimals, to show rounding: this is written as "  0.123". The covariance
  // 0.0123456 further down is multiplied by 100 and written as " 1.235".
  ws.avgdat[3] = 0.12345f;
  ws.covdat[1][1] = 0.0225f;
  ws.covdat[2][2] = 0.01f;
  ws.covdat[3][3] = 0.04f;
  ws.covdat[1][2] = 0.005f;
  ws.covdat[1][3] = -0.001234f;
  ws.covdat[2][3] = 0.0123456f;
  ws.covdat[2][1] = ws.covdat[3][1] = ws.covdat[3][2] = 9.0f;
  // Must follow the diagonal, whose roots are the deviations: 0.0225, 0.01 and 0.04 give 0.150,
  // 0.100 and 0.200. A test that changes the diagonal afterwards calls it again.
  testing::keep_deviations(ws);
  return ws;
}

TEST(ClientFileWriters, ThreeInvestmentsGiveTheFourFilesByteForByte) {
  ScratchDir dir;
  WorkingState ws = three_investments();
  const ClientFileNames names = names_for("AB  ", ws);
  char covar[60][10] = {};
  ASSERT_TRUE(save_client_files(ws, names, covar).ok());

  const std::string head = "AB   FILE \r\n";
  // Seven empty fields stand for names four to ten, which keeps the count in the eleventh field.
  EXPECT_EQ(dir.read("AB  1"), head + "ALPHA|BETA |GAMMA|" + "|||||||" + "3|");
  EXPECT_EQ(dir.read("AB  2"), head + "  0.125| -0.050|  0.123|" + repeat("  0.000|", 7));
  EXPECT_EQ(dir.read("AB  3"), head + "  0.150|  0.100|  0.200|" + repeat("  0.000|", 7));
  // The pairs go column by column: (1,1), (1,2), (2,2), (1,3), (2,3), (3,3). These six and 49
  // empty slots make up the 55. Returns and deviations differ here: their unused places are
  // written as 0.000 and not left empty.
  EXPECT_EQ(dir.read("AB  4"), head + " 2.250| 0.500| 1.000|-0.123| 1.235| 4.000|" + repeat("|", 49));
}

// The slots do not simply run on by column. Columns 1 to 5 fill slots 1 to 15, then rows 1 to 5 of
// columns 6 and 7 fill 16 to 25. The pairs with both numbers above 5 come later, from slot 41.
TEST(ClientFileWriters, SevenInvestmentsFillSlotsOneToTwentyFiveAndFortyOneToFortyThree) {
  ScratchDir dir;
  WorkingState ws;
  ws.vbls = 7;
  // covdat[i][j] * 100 = 0.ij, so each slot names its pair.
  for (int i = 1; i <= 7; ++i)
    for (int j = 1; j <= 7; ++j) ws.covdat[i][j] = i <= j ? static_cast<float>(10 * i + j) / 10000.0f : 9.0f;
  const ClientFileNames names = names_for("Q7  ", ws);
  char covar[60][10] = {};
  // Saving may write rows 1 to 55 alone. The marks in row 0 and in rows 56 to 59 show a write
  // outside that range.
  for (int row : {0, 56, 57, 58, 59}) std::strcpy(covar[row], "KEEP");
  std::strcpy(covar[30], "STALE");
  ASSERT_TRUE(save_client_files(ws, names, covar).ok());

  const std::string record =
      " 0.110|"                                       // column 1
      " 0.120| 0.220|"                                // column 2
      " 0.130| 0.230| 0.330|"                         // column 3
      " 0.140| 0.240| 0.340| 0.440|"                  // column 4
      " 0.150| 0.250| 0.350| 0.450| 0.550|"           // column 5
      " 0.160| 0.260| 0.360| 0.460| 0.560|"           // column 6, rows 1..5
      " 0.170| 0.270| 0.370| 0.470| 0.570|" +         // column 7, rows 1..5
      repeat("|", 15) +                               // slots 26..40
      " 0.660| 0.670| 0.770|" +                       // (6,6), (6,7), (7,7)
      repeat("|", 12);                                // slots 44..55
  EXPECT_EQ(dir.read("Q7  4"), "Q7   FILE \r\n" + record);

  EXPECT_STREQ(covar[1], " 0.110");
  EXPECT_STREQ(covar[25], " 0.570");
  EXPECT_STREQ(covar[30], "");  // unfilled slots are empty, whatever they held
  EXPECT_STREQ(covar[42], " 0.670");
  EXPECT_STREQ(covar[44], "");
  for (int row : {0, 56, 57, 58, 59}) EXPECT_STREQ(covar[row], "KEEP") << "row " << row;
}

// The record takes its ten names from varnam whatever the count is, and just the last field from
// vbls. So names beyond the count stay in the file, here N6 to N8 beside a count of 5.
TEST(ClientFileWriters, AClientWithEightNamesRunWithFiveKeepsNamesSixToEight) {
  ScratchDir dir;
  dir.write("OLD 1", "OLD  FILE \r\nN1   |N2   |N3   |N4   |N5   |N6   |N7   |N8   |||8|");
  WorkingState ws;
  const ClientFileNames names = names_for("OLD ", ws);
  // Must come before the new names are set, since it fills varnam from the file. Without it N6 to
  // N8 would be written as empty fields.
  bldfile(ws, names);
  EXPECT_STREQ(ws.yno, "8");
  ws.vbls = 5;
  // Five characters and the terminator, "NEW1 " for the first, overwriting just the names that the
  // run uses.
  for (int k = 1; k <= 5; ++k) std::snprintf(ws.varnam[k], sizeof ws.varnam[k], "NEW%d ", k);
  char covar[60][10] = {};
  ASSERT_TRUE(save_client_files(ws, names, covar).ok());
  EXPECT_EQ(dir.read("OLD 1"), "OLD  FILE \r\nNEW1 |NEW2 |NEW3 |NEW4 |NEW5 |N6   |N7   |N8   |||5|");
}

TEST(ClientFileWriters, AVeryLargeCovarianceIsWrittenWholeAndHeldInNineCharacters) {
  ScratchDir dir;
  WorkingState ws;
  ws.vbls = 2;
  ws.covdat[1][1] = 2000.0f;  // 200000.000 in the file's scale: ten characters
  const ClientFileNames names = names_for("BIG ", ws);
  char covar[60][10] = {};
  ASSERT_TRUE(save_client_files(ws, names, covar).ok());
  // The file gets all ten characters, while the row in covar has room for nine and a terminator
  // and so loses the last decimal. The record can therefore not be put together from the rows of
  // covar.
  EXPECT_EQ(dir.read("BIG 4"), "BIG  FILE \r\n200000.000| 0.000| 0.000|" + repeat("|", 52));
  EXPECT_STREQ(covar[1], "200000.00");
}

// Every name in the folder, to show that no temporary file is left behind.
std::set<std::string> folder_names(const ScratchDir& dir) {
  std::set<std::string> names;
  // Folder entries come in no fixed order. The set sorts them, so the result can be compared with
  // a written-out list.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.insert(entry.path().filename());
  return names;
}

// Each file holds its own name, so a file left alone can be told from one that got another's
// contents. At nine bytes, the old texts also stay below the size limit that one of the tests
// sets.
void write_old_client_files(const ScratchDir& dir) {
  for (const char* name : {"AB  1", "AB  2", "AB  3", "AB  4"}) dir.write(name, std::string("old ") + name);
}

// Infinity of either sign and NaN are all written as a bare N/A, without the blanks that pad a
// number. On reading, returns and deviations become NaN, while the covariance slot keeps the text.
TEST(ClientFileWriters, AStatisticWithoutAValueIsWrittenAsNotAvailableAndReadBackAsNone) {
  ScratchDir dir;
  WorkingState ws = three_investments();
  ws.avgdat[2] = std::numeric_limits<float>::infinity();
  ws.covdat[3][3] = std::numeric_limits<float>::quiet_NaN();
  ws.covdat[1][2] = -std::numeric_limits<float>::infinity();
  // The diagonal has changed since three_investments worked out the deviations, so they are worked
  // out again. Otherwise the third would still be 0.200.
  testing::keep_deviations(ws);
  const ClientFileNames names = names_for("AB  ", ws);
  char covar[60][10] = {};
  ASSERT_TRUE(save_client_files(ws, names, covar).ok());
  EXPECT_EQ(dir.read("AB  2"), "AB   FILE \r\n  0.125|N/A|  0.123|" + repeat("  0.000|", 7));
  EXPECT_EQ(dir.read("AB  3"), "AB   FILE \r\n  0.150|  0.100|N/A|" + repeat("  0.000|", 7));
  // Thirty characters are the header's 12, then 7 for the first slot, 4 for "N/A|" and 7 for the
  // third slot.
  EXPECT_EQ(dir.read("AB  4").substr(0, 30), "AB   FILE \r\n 2.250|N/A| 1.000|");
  EXPECT_STREQ(covar[2], "N/A");

  PlanState plan;
  secfile(plan, names);
  varfile(plan, names);
  EXPECT_EQ(plan.data.retin[1], 0.125f);
  EXPECT_TRUE(std::isnan(plan.data.retin[2]));
  EXPECT_TRUE(std::isnan(plan.data.devin[3]));
  EXPECT_STREQ(plan.data.covar[2], "N/A");
}

TEST(ClientFileWriters, AWriteThatRunsOutOfSpaceLeavesTheOldFilesAndNamesTheFile) {
  ScratchDir dir;
  write_old_client_files(dir);
  WorkingState ws = three_investments();
  const ClientFileNames names = names_for("AB  ", ws);

  // A file size limit makes every write past 16 bytes fail, as a full disk
  // would, and it holds for root too.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Copying the saved limits keeps the hard limit as it was. Just the soft one is lowered, which a
  // process without privileges may raise again.
  rlimit small = saved;
  // The header alone takes 12 bytes, so the limit is met inside the record of the very first file.
  small.rlim_cur = 16;
  // The default action of SIGXFSZ ends the process. With the signal ignored, the write returns an
  // error that the writer can report.
  std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  char covar[60][10] = {};
  const WriteResult result = save_client_files(ws, names, covar);
  // Put back before any check, because the limit holds for the whole process and would also cut
  // what the test run itself writes to a file.
  setrlimit(RLIMIT_FSIZE, &saved);

  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.path, "AB  1");
  for (const char* name : {"AB  1", "AB  2", "AB  3", "AB  4"})
    EXPECT_EQ(dir.read(name), std::string("old ") + name);
  // The same four names and no others: the failed write has left no partly written file beside
  // them.
  EXPECT_EQ(folder_names(dir), (std::set<std::string>{"AB  1", "AB  2", "AB  3", "AB  4"}));
}

TEST(ClientFileWriters, AFileThatCannotBeReplacedStopsTheWriterAndIsNamed) {
  ScratchDir dir;
  write_old_client_files(dir);
  // A folder in the place of the deviations file: it cannot be renamed over.
  std::filesystem::remove(dir.path() / "AB  3");
  std::filesystem::create_directory(dir.path() / "AB  3");
  // With something inside, the folder cannot be cleared away by a plain remove either.
  dir.write("AB  3/inside", "x");
  WorkingState ws = three_investments();
  const ClientFileNames names = names_for("AB  ", ws);

  char covar[60][10] = {};
  const WriteResult result = save_client_files(ws, names, covar);
  // The files are written in the order of their numbers and the writer stops at the first failure.
  // Files already replaced are not put back, so file 1 is new here while file 4 is still the old
  // one.
  EXPECT_EQ(result.path, "AB  3");
  EXPECT_EQ(dir.read("AB  1").substr(0, 12), "AB   FILE \r\n");  // written before the failure
  EXPECT_EQ(dir.read("AB  4"), "old AB  4");
  EXPECT_EQ(folder_names(dir), (std::set<std::string>{"AB  1", "AB  2", "AB  3", "AB  4"}));
}

// Root writes into read-only folders, so when the tests run as root the
// writer runs as a user without privileges, to whom the folder is read-only.
TEST(ClientFileWriters, AReadOnlyFolderIsReportedAndTheOldFileSurvives) {
  ScratchDir dir;
  // Has to come before the folder loses its write permission, or these files could not be created
  // by a user without privileges.
  write_old_client_files(dir);
  using std::filesystem::perms;
  // Everyone may list the folder and reach its files, but nobody may add an entry. Creating a file
  // needs write permission on the folder, so the refusal comes at the create step with EACCES,
  // before any old file is touched.
  std::filesystem::permissions(dir.path(), perms::owner_read | perms::owner_exec | perms::group_read |
                                               perms::group_exec | perms::others_read | perms::others_exec);
  // The checks are joined into one bool inside the function, which is all that comes back from it.
  // An empty result means that it could not be run as such a user, which is not the same as a
  // false answer.
  const auto refused = testing::as_unprivileged_user([] {
    WorkingState ws = three_investments();
    const ClientFileNames names = names_for("AB  ", ws);
    char covar[60][10] = {};
    const WriteResult result = save_client_files(ws, names, covar);
    return result.path == "AB  1" && result.failed == files::WriteStep::create && result.error == EACCES;
  });
  // Restored before the assertions: ASSERT_TRUE leaves the test at once when it fails, and the
  // folder would stay read-only.
  std::filesystem::permissions(dir.path(), perms::owner_all);
  ASSERT_TRUE(refused.has_value()) << "cannot run as a user without privileges here";
  EXPECT_TRUE(*refused) << "the failure was not named as the first file's, refused at its creation";
  EXPECT_EQ(dir.read("AB  1"), "old AB  1");
}

}  // namespace
}  // namespace qv::clientfiles
