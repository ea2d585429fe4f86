/*
 * Checks how the bytes of a DATAZ file become return series in a WorkingState, and what the user
 * sees when the file cannot be used. The table cases run entirely in memory: text is split into
 * lines, the count line decides how many records are taken, and subdisk copies the matching ones
 * into the state. The later tests go through read_return_data in a scratch folder, with a scripted
 * keyboard and screen. Reading and applying are separate steps joined by ReturnRecords, so the
 * file may vanish between them. Expected figures are written in percent and turned into fractions
 * for the comparison.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "clientfiles/dos_text.h"
#include "screen/program_end.h"
#include "screen/scripted_backend.h"
#include "screen/screen.h"
#include "screens/return_data_screen.h"
#include "stats/return_data.h"
#include "support/scratch_dir.h"

namespace qv::stats {
namespace {

using screens::read_return_data;

// The division is done in double and rounded once to float, as the reader does it, so the tests
// can compare with EXPECT_EQ and need no tolerance.
float fraction(double percent) { return static_cast<float>(percent / 100.0); }

// A record line: the name, the returns first, first + 1, ..., first + 9
// percent, a yield, then `tail` before the line end.
std::string record(const std::string& name, int first, const std::string& tail = "", const char* end = "\r\n") {
  // With "S&P  " and 10 this builds "S&P  |10|11|...|19|3.1|" and the line end. Consecutive
  // returns make a value stored one period off show up as a wrong figure.
  std::string line = name;
  for (int t = 0; t < kPeriods; ++t) line += "|" + std::to_string(first + t);
  return line + "|3.1|" + tail + end;
}

// Two investments over ten periods. The cases that expect 0 or an OLD name depend on starting from
// a fresh state, so each case must build its own.
WorkingState state_for(const char* name1, const char* name2) {
  WorkingState ws;
  ws.vbls = 2;
  ws.obvs = 10;
  // tmnam holds the names looked for in the data. varnam gets different text, so a test can tell
  // whether a record was applied.
  std::snprintf(ws.tmnam[1], sizeof ws.tmnam[1], "%s", name1);
  std::snprintf(ws.tmnam[2], sizeof ws.tmnam[2], "%s", name2);
  // Names reloaded from a names file: kept where the data has no record.
  std::snprintf(ws.varnam[1], sizeof ws.varnam[1], "OLD1 ");
  std::snprintf(ws.varnam[2], sizeof ws.varnam[2], "OLD2 ");
  return ws;
}

// The three series have different first values (10, 1 and 20), so a record stored under the wrong
// name cannot pass unnoticed.
const std::string kSp = record("S&P  ", 10);
const std::string kTbl = record("TBL  ", 1);
const std::string kAlpha = record("ALPHA", 20);

// One file and the state it should leave. A 0 means nothing was stored there or the field was
// empty; for an investment, the expected varnam tells the two apart.
struct ReaderCase {
  const char* title;
  std::string bytes;  // the file's content
  const char* name1;
  const char* name2;
  // Expected returns in percent: S&P and Treasury bills in period 1,
  // investment 1 in periods 1 and 10, investment 2 in period 1.
  double sp1, tbl1, inv1_first, inv1_last, inv2_first;
  const char* varnam1;
  const char* varnam2;
};

TEST(StatsReturnData, RecordsFillTheSeriesOfTheirNames) {
  // If the long line were cut into pieces, the pieces would use up the count of 3 and ALPHA, the
  // last record, would be missed.
  const std::string long_tail(300, 'x');
  // The count limits the lines taken, not the matches: with "2|" before S&P, TBL and ALPHA, the
  // third line is left out, so investment 1 stays at 0 and keeps "OLD1 ".
  const std::vector<ReaderCase> cases = {
      {"valid file", "3|\r\n" + kSp + kTbl + kAlpha, "ALPHA", "BETA ", 10, 1, 20, 29, 0, "ALPHA", "OLD2 "},
      {"LF line ends", "3|\n" + record("S&P  ", 10, "", "\n") + record("TBL  ", 1, "", "\n") +
                           record("ALPHA", 20, "", "\n"),
       "ALPHA", "BETA ", 10, 1, 20, 29, 0, "ALPHA", "OLD2 "},
      {"last line without its end", "3|\r\n" + kSp + kTbl + record("ALPHA", 20, "", ""), "ALPHA", "BETA ", 10, 1,
       20, 29, 0, "ALPHA", "OLD2 "},
      {"count above the lines", "5|\r\n" + kSp + kTbl + kAlpha, "ALPHA", "BETA ", 10, 1, 20, 29, 0, "ALPHA", "OLD2 "},
      {"count below the lines", "2|\r\n" + kSp + kTbl + kAlpha, "ALPHA", "BETA ", 10, 1, 0, 0, 0, "OLD1 ", "OLD2 "},
      {"count 0", "0|\r\n" + kSp + kTbl + kAlpha, "ALPHA", "BETA ", 0, 0, 0, 0, 0, "OLD1 ", "OLD2 "},
      {"count not a number", "X|\r\n" + kSp + kTbl + kAlpha, "ALPHA", "BETA ", 0, 0, 0, 0, 0, "OLD1 ", "OLD2 "},
      {"count without a separator", "3\r\n" + kSp + kTbl + kAlpha, "ALPHA", "BETA ", 10, 1, 20, 29, 0, "ALPHA",
       "OLD2 "},
      {"control line alone", "1    |5|5|\r\n", "1    ", "BETA ", 0, 0, 0, 0, 0, "OLD1 ", "OLD2 "},
      {"empty file", "", "ALPHA", "BETA ", 0, 0, 0, 0, 0, "OLD1 ", "OLD2 "},
      {"second of two records stands", "2|\r\n" + kAlpha + record("ALPHA", 30), "ALPHA", "BETA ", 0, 0, 30, 39, 0,
       "ALPHA", "OLD2 "},
      {"second record's empty fields read 0", "2|\r\n" + kAlpha + "ALPHA|5|\r\n", "ALPHA", "BETA ", 0, 0, 5, 0, 0,
       "ALPHA", "OLD2 "},
      {"lower-case name", "1|\r\n" + record("alpha", 20), "ALPHA", "BETA ", 0, 0, 0, 0, 0, "OLD1 ", "OLD2 "},
      {"name shorter than 5", "1|\r\n" + record("ALPH", 20), "ALPH ", "BETA ", 0, 0, 0, 0, 0, "OLD1 ", "OLD2 "},
      {"name longer than 5: its first 5 count", "1|\r\n" + record("ALPHABET", 20), "ALPHA", "BETA ", 0, 0, 20, 29, 0,
       "ALPHA", "OLD2 "},
      {"Ctrl-Z ends the file", "3|\r\n" + kSp + "\x1A" + kTbl + kAlpha, "ALPHA", "BETA ", 10, 0, 0, 0, 0, "OLD1 ",
       "OLD2 "},
      {"a long line is one record", "3|\r\n" + record("BETA ", 40, long_tail) + kSp + kAlpha, "ALPHA", "BETA ", 10,
       0, 20, 29, 40, "ALPHA", "BETA "},
      {"long and empty return fields", "1|\r\nALPHA|12.50000000000000||  -7.5|\r\n", "ALPHA", "BETA ", 0, 0, 12.5,
       0, 0, "ALPHA", "OLD2 "},
      {"an investment named S&P fills both", "1|\r\n" + kSp, "S&P  ", "BETA ", 10, 0, 10, 19, 0, "S&P  ", "OLD2 "},
      {"two investments of one name", "1|\r\n" + kAlpha, "ALPHA", "ALPHA", 0, 0, 20, 29, 20, "ALPHA", "ALPHA"},
      {"empty record line", "2|\r\n\r\n" + kAlpha, "ALPHA", "BETA ", 0, 0, 20, 29, 0, "ALPHA", "OLD2 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    WorkingState ws = state_for(c.name1, c.name2);
    subdisk(take_return_records(split_dos_text(c.bytes)), ws);
    EXPECT_EQ(ws.spdat[1], fraction(c.sp1));
    EXPECT_EQ(ws.tbldat[1], fraction(c.tbl1));
    // The first index is the investment and the second the period, both from 1. Checking periods 1
    // and 10 covers both ends of the row.
    EXPECT_EQ(ws.anndat[1][1], fraction(c.inv1_first));
    EXPECT_EQ(ws.anndat[1][10], fraction(c.inv1_last));
    EXPECT_EQ(ws.anndat[2][1], fraction(c.inv2_first));
    EXPECT_STREQ(ws.varnam[1], c.varnam1);
    EXPECT_STREQ(ws.varnam[2], c.varnam2);
    // Slot 0 and periods beyond obvs are never written; wght is set whatever the file holds.
    EXPECT_EQ(ws.spdat[0], 0.0f);
    EXPECT_EQ(ws.anndat[1][0], 0.0f);
    EXPECT_EQ(ws.anndat[1][11], 0.0f);
    EXPECT_EQ(ws.wght, 9);
  }
}

TEST(StatsReturnData, TenReturnsInPercentBecomeTenFractionsAndTheYieldIsNotStored) {
  WorkingState ws = state_for("ALPHA", "BETA ");
  subdisk(take_return_records({"1|", "ALPHA|1|2|3|4|5|6|7|8|9|10|3.1|"}), ws);
  // Had the yield of 3.1 been taken as an eleventh return, slot 11 would hold 0.031 and not 0.
  for (int t = 1; t <= 10; ++t) EXPECT_EQ(ws.anndat[1][t], fraction(t)) << t;
  EXPECT_EQ(ws.anndat[1][11], 0.0f);
  EXPECT_EQ(ws.anndat[1][12], 0.0f);
}

TEST(StatsReturnData, AnOversizedCountOfInvestmentsWritesOnlyTenRows) {
  WorkingState ws = state_for("ALPHA", "ALPHA");
  // The count is set past the ten rows. Row 10 must still be filled, which shows that the limit
  // does not cut in too early.
  ws.vbls = 12;
  for (int k = 1; k <= kMaxInvestments; ++k) std::snprintf(ws.tmnam[k], sizeof ws.tmnam[k], "ALPHA");
  // take_return_records gets lines already split, so this record is built without a line end.
  subdisk(take_return_records({"1|", record("ALPHA", 20, "", "")}), ws);
  EXPECT_EQ(ws.anndat[10][1], fraction(20));
  EXPECT_EQ(ws.anndat[11][1], 0.0f);
  EXPECT_EQ(ws.anndat[12][1], 0.0f);
}

TEST(StatsReturnData, TheFileInTheCurrentFolderIsReadOnceAndSubdiskAppliesIt) {
  testing::ScratchDir dir;
  dir.write("DATAZ", "3|\r\n" + kSp + kTbl + record("ALPHA", 20, std::string(500, '-')));
  screen::ScriptedBackend backend;
  screen::Screen io(backend);
  ReturnRecords records;
  screens::Failure failure;
  EXPECT_EQ(read_return_data(io, records, failure), screens::Next::go_on);
  EXPECT_EQ(failure.status, kStatusNormal);
  // The count line is not kept among the records: four lines in the file leave three here.
  EXPECT_EQ(records.lines.size(), 3u);
  // What subdisk applies is what was read: the file no longer matters.
  std::filesystem::remove(dir.path() / "DATAZ");
  WorkingState ws = state_for("ALPHA", "BETA ");
  subdisk(records, ws);
  EXPECT_EQ(ws.spdat[10], fraction(19));
  EXPECT_EQ(ws.tbldat[10], fraction(10));
  EXPECT_EQ(ws.anndat[1][10], fraction(29));
  EXPECT_STREQ(ws.varnam[1], "ALPHA");
  EXPECT_EQ(ws.wght, 9);
  EXPECT_TRUE(backend.snapshots.empty());  // no key wait on the good path
}

TEST(StatsReturnData, MissingFileShowsTheMessageWaitsForAKeyAndEndsTheRun) {
  testing::ScratchDir dir;
  screen::ScriptedBackend backend;
  backend.type("x");
  screen::Screen io(backend);
  io.w_init();
  io.tput(5, 5, "EARLIER TEXT");
  ReturnRecords records;
  screens::Failure failure;

  EXPECT_EQ(read_return_data(io, records, failure), screens::Next::end_run);
  EXPECT_EQ(backend.pending(), 0u);  // the one key was taken
  EXPECT_EQ(failure.status, kStatusNoReturnData);
  EXPECT_EQ(failure.line, "quorvant: DATAZ: No such file or directory");

  // At the key wait: a cleared screen with the message at column 22, row 10
  // (screen line 11), and from row 12 where a sample is: here, in the tree
  // the tests were built from, for no sample is installed beside them.
  ASSERT_EQ(backend.snapshots.size(), 1u);
  const screen::ScreenModel& shown = backend.snapshots[0];
  const std::string message = "DATAZ FILE MUST BE ON DEFAULT DRIVE !";
  const std::string sample = "A SAMPLE IS IN " + (testing::source_dir() / "data" / "DATAZ").string();
  for (int y = 1; y <= screen::kLines; ++y) {
    std::string expected(screen::kColumns, ' ');
    if (y == 11) expected.replace(21, message.size(), message);
    const std::size_t piece = static_cast<std::size_t>(y - 13) * 59;
    if (y >= 13 && piece < sample.size()) expected.replace(21, std::min<std::size_t>(59, sample.size() - piece), sample.substr(piece, 59));
    EXPECT_EQ(shown.line_text(y), expected) << "line " << y;
  }
  EXPECT_TRUE(records.lines.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "nothing written";
}

// What stands at the missing-file message's place when DATAZ is there but
// is no file to read.
std::string message_for_unusable_datazs(const std::function<void(const testing::ScratchDir&)>& make) {
  testing::ScratchDir dir;
  make(dir);
  screen::ScriptedBackend backend;
  backend.type("x");
  screen::Screen io(backend);
  ReturnRecords records;
  screens::Failure failure;
  if (read_return_data(io, records, failure) != screens::Next::end_run) return "the run went on";
  if (failure.status != kStatusNoReturnData) return "not the status of an unusable DATAZ";
  // Must come before the snapshot is indexed, since with no key wait there would be no element 0.
  if (backend.snapshots.size() != 1u) return "no single key wait";
  return backend.snapshots[0].line_text(11).substr(21);
}

TEST(StatsReturnData, AFolderOrAFifoNamedDatazIsNotARegularFile) {
  const std::string want = "DATAZ IS NOT A REGULAR FILE" + std::string(80 - 21 - 27, ' ');
  EXPECT_EQ(message_for_unusable_datazs([](const testing::ScratchDir& dir) {
              std::filesystem::create_directory(dir.path() / "DATAZ");
            }),
            want);
  EXPECT_EQ(message_for_unusable_datazs([](const testing::ScratchDir& dir) {
              // Opening a FIFO for reading normally blocks until a writer appears, so a reader
              // that did so here would hang the test.
              ASSERT_EQ(mkfifo((dir.path() / "DATAZ").c_str(), 0600), 0);
            }),
            want);
}

TEST(StatsReturnData, ADatazBeyond16MegabytesIsRefusedUnread) {
  const auto sized = [](long bytes) {
    // The size is captured by value because the returned lambda runs after this call has ended.
    return [bytes](const testing::ScratchDir& dir) {
      // resize_file needs an existing file. The valid count line leaves the size as the reason for
      // refusal.
      dir.write("DATAZ", "1|\r\n");
      std::filesystem::resize_file(dir.path() / "DATAZ", static_cast<std::uintmax_t>(bytes));  // sparse
    };
  };
  // The limit itself is the file reader's own test; here: what the user sees.
  EXPECT_EQ(message_for_unusable_datazs(sized(clientfiles::kMaxReadSize + 1)),
            "DATAZ IS LARGER THAN 16 MB" + std::string(80 - 21 - 26, ' '));
}

}  // namespace
}  // namespace qv::stats
