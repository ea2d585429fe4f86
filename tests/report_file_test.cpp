// The report page on disk: its name, the write by temporary file and
// rename, the run's timestamp, and the screens taken from a capture file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "report/local_time.h"
#include "report/report_file.h"
#include "support/report_sample.h"
#include "support/scratch_dir.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

// Only blanks at the end go: "A B " keeps its inner blank and gives "A B.html".
TEST(ReportFileName, ClientCodeWithoutTrailingBlanks) {
  EXPECT_EQ(report::report_file_name("AB  "), "AB.html");
  EXPECT_EQ(report::report_file_name("STAT"), "STAT.html");
  EXPECT_EQ(report::report_file_name("A B "), "A B.html");
  EXPECT_EQ(report::report_file_name("X"), "X.html");
}

// Nothing but the named files is in the folder: no temporary file is left.
void expect_only(const ScratchDir& dir, std::set<std::string> names) {
  // A set makes the folder's unspecified listing order irrelevant, and comparing whole sets
  // catches a missing name as well as an extra one.
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir.path())) found.insert(entry.path().filename().string());
  EXPECT_EQ(found, names);
}

TEST(ReportFileWrite, WritesThePageWholeAndReplacesAnOldOne) {
  ScratchDir dir;
  // The old text is the longer one, so overwriting it in place without truncating would leave its
  // tail behind the new page.
  dir.write("AB.html", "an older page, longer than the new one");
  // The umask belongs to the whole process, so the old one is kept and put back after the write.
  const mode_t old_mask = ::umask(022);
  ASSERT_TRUE(report::write_report_page("AB.html", "<p>new</p>\n").ok());
  ::umask(old_mask);
  EXPECT_EQ(dir.read("AB.html"), "<p>new</p>\n") << "written as it is: no CR LF";
  struct stat st {};
  // A relative name is looked up in the working directory, so this relies on that being the
  // scratch folder while dir lives.
  ASSERT_EQ(::stat("AB.html", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u) << "0666 less the umask";
  expect_only(dir, {"AB.html"});
}

TEST(ReportFileWrite, ModeFollowsTheUmask) {
  ScratchDir dir;
  const mode_t old_mask = ::umask(077);
  ASSERT_TRUE(report::write_report_page("P.html", "x").ok());
  ::umask(old_mask);
  struct stat st {};
  ASSERT_EQ(::stat("P.html", &st), 0);
  // 0666 with the 077 bits cleared is 0600. A page with a fixed mode of 0644 would pass the test
  // with umask 022 but not this one.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(ReportFileWrite, LinkAtTheNameIsReplacedItsTargetUntouched) {
  ScratchDir dir;
  dir.write("target", "keep me");
  fs::create_symlink(dir.path() / "target", dir.path() / "AB.html");
  ASSERT_TRUE(report::write_report_page("AB.html", "page").ok());
  // symlink_status looks at the name itself; fs::status would follow a link and report the file
  // behind it.
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(dir.path() / "AB.html")));
  EXPECT_EQ(dir.read("AB.html"), "page");
  EXPECT_EQ(dir.read("target"), "keep me");
  expect_only(dir, {"AB.html", "target"});
}

TEST(ReportFileWrite, DanglingLinkAtTheNameIsReplacedNothingCreatedThroughIt) {
  ScratchDir dir;
  // Opening this name for writing would follow the link and create "nowhere", which expect_only
  // would then find.
  fs::create_symlink(dir.path() / "nowhere", dir.path() / "AB.html");
  ASSERT_TRUE(report::write_report_page("AB.html", "page").ok());
  EXPECT_EQ(dir.read("AB.html"), "page");
  expect_only(dir, {"AB.html"});
}

TEST(ReportFileWrite, FolderAtTheNameFailsAndLeavesNoTemporaryFile) {
  ScratchDir dir;
  // A file cannot be renamed over a folder, so the write has to fail and still clear up after
  // itself.
  fs::create_directory(dir.path() / "AB.html");
  EXPECT_FALSE(report::write_report_page("AB.html", "page").ok());
  EXPECT_TRUE(fs::is_directory(dir.path() / "AB.html"));
  expect_only(dir, {"AB.html"});
}

TEST(ReportFileWrite, NameInNoFolderFails) {
  ScratchDir dir;
  dir.write("plain", "a file, not a folder");
  // The first folder does not exist; the second is a regular file used as one.
  for (const char* name : {"no-such-folder/AB.html", "plain/AB.html"}) EXPECT_FALSE(report::write_report_page(name, "page").ok()) << name;
  expect_only(dir, {"plain"});
}

// Local time with the zone's offset, in zones east and west of UTC and with
// a half-hour offset.
class ReportLocalTime : public ::testing::Test {
 protected:
  void TearDown() override {
    // An unset TZ and an empty one mean different zones, so a variable that was not there is
    // removed, not set to "".
    if (had_tz_) {
      ::setenv("TZ", saved_tz_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  void zone(const char* tz) {
    ::setenv("TZ", tz, 1);
    ::tzset();
  }

 private:
  // Members are initialised in this order, before the test body changes TZ. The text is copied
  // because a later setenv may invalidate the pointer from getenv.
  const char* previous_ = std::getenv("TZ");
  bool had_tz_ = previous_ != nullptr;
  std::string saved_tz_ = previous_ ? previous_ : "";
};

TEST_F(ReportLocalTime, Iso8601WithTheUtcOffset) {
  // 2026-12-22 03:20:16 UTC
  const std::time_t when = 1797909616;
  zone("UTC0");
  EXPECT_EQ(report::iso8601_local_time(when), "2026-12-22T03:20:16+00:00");
  // In a POSIX TZ string the sign counts westwards, so "IST-5:30" is east of UTC: 03:20:16 becomes
  // 08:50:16.
  zone("IST-5:30");
  EXPECT_EQ(report::iso8601_local_time(when), "2026-12-22T08:50:16+05:30");
  zone("EST5");
  EXPECT_EQ(report::iso8601_local_time(when), "2026-12-21T22:20:16-05:00");
  // Both hours and minutes are behind UTC: 03:20:16 less 3:30 is 23:50:16 the day before.
  zone("NST3:30");
  EXPECT_EQ(report::iso8601_local_time(when), "2026-12-21T23:50:16-03:30");
}

TEST_F(ReportLocalTime, NowHasTheSameForm) {
  zone("UTC0");
  const std::time_t before = std::time(nullptr);
  const std::string now = report::iso8601_local_time_now();
  const std::time_t after = std::time(nullptr);
  ASSERT_EQ(now.size(), 25u);
  // The clock may pass to the next second between the calls, so the text of either reading is
  // accepted.
  EXPECT_TRUE(now == report::iso8601_local_time(before) || now == report::iso8601_local_time(after)) << now;
}

// The same moments as a person writes them: the local zone's name where it
// had the time's offset then, else the offset itself.
TEST_F(ReportLocalTime, WrittenAsAPersonWritesIt) {
  struct Case {
    const char* zone;
    const char* iso;
    const char* written;
  };
  const Case cases[] = {
      {"UTC0", "2026-12-31T17:10:22+00:00", "31 December 2026, 17:10 UTC"},
      {"UTC0", "2027-01-01T09:05:59+00:00", "1 January 2027, 09:05 UTC"},
      {"IST-5:30", "2026-12-22T08:50:16+05:30", "22 December 2026, 08:50 IST"},
      {"EST5", "2026-12-21T22:20:16-05:00", "21 December 2026, 22:20 EST"},
      {"NST3:30", "2026-12-21T23:50:16-03:30", "21 December 2026, 23:50 NST"},
      // A zone with summer time: its name that day.
      {"CET-1CEST,M3.5.0,M10.5.0/3", "2026-07-01T12:00:00+02:00", "1 July 2026, 12:00 CEST"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", "2026-02-28T00:00:00+01:00", "28 February 2026, 00:00 CET"},
      // Written in another zone than the reader's: the offset.
      {"UTC0", "2026-12-22T08:50:16+05:30", "22 December 2026, 08:50 UTC+05:30"},
      {"EST5", "2026-12-22T03:20:16+00:00", "22 December 2026, 03:20 UTC"},
      // A zone named by its offset alone.
      {"<+0530>-5:30", "2026-12-22T08:50:16+05:30", "22 December 2026, 08:50 UTC+05:30"},
      // A leap second, 60, is a time of a minute like any other; there is
      // no second 61.
      {"UTC0", "2016-12-31T23:59:60+00:00", "31 December 2016, 23:59 UTC"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", "2017-01-01T00:59:60+01:00", "1 January 2017, 00:59 CET"},
      {"UTC0", "2016-12-31T23:59:61+00:00", "2016-12-31T23:59:61+00:00"},
      // Not a time of that form: as it is.
      {"UTC0", "", ""},
      {"UTC0", "2026-13-01T00:00:00+00:00", "2026-13-01T00:00:00+00:00"},
      {"UTC0", "yesterday", "yesterday"},
  };
  for (const Case& c : cases) {
    zone(c.zone);
    EXPECT_EQ(report::written_time(c.iso), c.written) << c.zone << " " << c.iso;
  }
  // What the run records is read back as the moment it was.
  const std::time_t when = 1797909616;  // 2026-12-22 03:20:16 UTC
  zone("IST-5:30");
  EXPECT_EQ(report::written_time(report::iso8601_local_time(when)), "22 December 2026, 08:50 IST");
}

// A page without a plan never takes the place of one with a plan; a
// statistics run's page replaces any page, and a run with a plan any page.
TEST(ReportFileKeep, APageThatShowsAPlanIsKeptFromARunWithout) {
  const std::string with_plan = "<table class=\"figures wide\" id=\"portfolios-table\">";
  const std::string without_plan = "<section id=\"statistics\">";
  report::RunReport planned;
  planned.plan = report::Plan{};
  report::RunReport unplanned;
  report::RunReport statistics_only;
  statistics_only.statistics_only = true;
  EXPECT_TRUE(report::keeps_earlier_page(unplanned, with_plan));
  EXPECT_FALSE(report::keeps_earlier_page(unplanned, without_plan));
  EXPECT_FALSE(report::keeps_earlier_page(unplanned, ""));
  EXPECT_FALSE(report::keeps_earlier_page(planned, with_plan));
  EXPECT_FALSE(report::keeps_earlier_page(statistics_only, with_plan));
}

TEST(ReportCaptureScreens, SampleRunCaptureHoldsItsSevenScreens) {
  const auto screens = screens_of_capture_file(fixture("sample_run.alocdump"));
  ASSERT_EQ(screens.size(), 7u);
  for (const auto& screen : screens) {
    ASSERT_EQ(screen.size(), 24u);
    for (const auto& line : screen) EXPECT_EQ(line.size(), 80u);
  }
  EXPECT_EQ(screens[1][1].substr(0, 17), "COVARIANCE MATRIX");
}

}  // namespace
}  // namespace qv::testing
