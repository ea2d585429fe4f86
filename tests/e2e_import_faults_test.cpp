// The real binary's import meeting what happens to files as it works: a CSV
// written to while it is read, an import killed at any of its calls (by
// strace, at the call's entry), a backup that is a second name of DATAZ.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/piped_run.h"
#include "support/scratch_dir.h"

namespace qv::testing {
namespace {

bool strace_installed() { return std::system("strace -V > /dev/null 2>&1") == 0; }

// The leak checker of a sanitizer build cannot work under a tracer.
constexpr const char* kUnderTracer = "export ASAN_OPTIONS=detect_leaks=0; ";

// Ten years of returns in percent under `header`, from `base` up.
std::string yearly_csv(const std::string& header, int base) {
  std::string csv = "year,S&P,TBL," + header + "\n";
  for (int year = 2001; year <= 2010; ++year)
    csv += std::to_string(year) + "," + std::to_string(base + year % 7) + ".5,2," + std::to_string(year % 5) + "\n";
  return csv;
}

// The folder's entries but the piped run's own, with their bytes.
std::map<std::string, std::string> folder(const ScratchDir& dir) {
  std::map<std::string, std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename();
    if (name[0] != '.') out[name] = dir.read(name);
  }
  return out;
}

// The import stopped (SIGSTOP, by strace) when its last read of the CSV has
// returned, the CSV changed by `change` while it stands, then let go on.
PipedRun import_with_a_change_after_reading(const ScratchDir& dir, const std::string& change) {
  return run_piped(dir, "",
                   std::string(kUnderTracer) +
                       "rm -f .trace; strace -o .trace -P \"$PWD/f.csv\" -e trace=read -e inject=read:signal=STOP:when=2 \"$0\" --import f.csv & "
                       "tracer=$!; "
                       "for i in $(seq 1 2000); do grep -q 'stopped by SIGSTOP' .trace 2>/dev/null && break; sleep 0.01; done; " +
                       change +
                       "; kill -CONT $(pgrep -P $tracer); wait $tracer; exit $?");
}

TEST(ImportFaults, ACsvChangedWhileItIsReadIsRefusedAndNothingIsWritten) {
  ASSERT_TRUE(strace_installed()) << "tools/install-packages installs strace";
  ScratchDir dir;
  // Unchanged, the stop alone changes nothing: the import writes DATAZ.
  dir.write("f.csv", yearly_csv("GROWTH", 3));
  const PipedRun unchanged = import_with_a_change_after_reading(dir, "true");
  EXPECT_EQ(unchanged.status, 0) << unchanged.err;
  ASSERT_TRUE(dir.exists("DATAZ"));
  const auto before = folder(dir);

  // A row appended, and the same bytes written again (only the time moves).
  for (const std::string change : {"echo 2011,1,1,1 >> f.csv", "touch -d '2001-01-01 00:00:01' f.csv"}) {
    dir.write("f.csv", yearly_csv("GROWTH", 3));
    const PipedRun run = import_with_a_change_after_reading(dir, change);
    EXPECT_EQ(run.status, 4) << change;
    EXPECT_EQ(run.err, "quorvant: f.csv changed while it was read\n") << change;
    EXPECT_EQ(run.out, "") << change;
    auto now = folder(dir);
    now.erase("f.csv");
    auto expected = before;
    expected.erase("f.csv");
    EXPECT_EQ(now, expected) << change << ": nothing written";
  }
}

// What stands at each name of the import's files, by the version it is.
struct Versions {
  std::vector<std::string> texts;  // the versions' DATAZ, oldest first
  std::vector<std::string> names;  // and their DATAZ.names
  std::string at(const ScratchDir& dir, const std::string& name) const {
    if (!dir.exists(name)) return "none";
    const std::string bytes = dir.read(name);
    const std::vector<std::string>& of = name.find(".names") == std::string::npos ? texts : names;
    for (std::size_t v = 0; v < of.size(); ++v)
      if (bytes == of[v]) return "v" + std::to_string(v + 1);
    return "other";
  }
  // The four files, DATAZ's then DATAZ.names', each with its backup.
  std::string four_at(const ScratchDir& dir) const {
    return at(dir, "DATAZ") + "," + at(dir, "DATAZ.bak") + " " + at(dir, "DATAZ.names") + "," +
           at(dir, "DATAZ.names.bak");
  }
  void put_back_the_two_before(const ScratchDir& dir) const {
    dir.write("DATAZ", texts[1]);
    dir.write("DATAZ.bak", texts[0]);
    dir.write("DATAZ.names", names[1]);
    dir.write("DATAZ.names.bak", names[0]);
  }
};

std::vector<std::string> temporaries(const ScratchDir& dir) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename().string().find(".tmp") != std::string::npos) found.push_back(entry.path().filename());
  return found;
}

// Where the backup is a copy: every hard link fails, as on a file system
// without them.
constexpr const char* kNoHardLinks = " -e inject=link,linkat:error=EPERM";

// The file layer's calls of one import, by name, in order, as strace sees
// them from the start of the process.
std::vector<std::string> calls_of_an_import(const ScratchDir& dir, const std::string& faults) {
  const PipedRun traced =
      run_piped(dir, "", std::string(kUnderTracer) + "exec strace -o .calls" + faults + " \"$0\" --import v3.csv");
  EXPECT_EQ(traced.status, 0) << traced.err;
  static const std::set<std::string> kFileCalls = {
      "openat", "read", "write", "close", "newfstatat", "fstat", "lstat", "link", "linkat", "rename", "renameat",
      "renameat2", "unlink", "unlinkat", "fsync", "fdatasync", "fchmod", "fchown", "getdents64", "flock"};
  std::vector<std::string> calls;
  std::istringstream trace(dir.read(".calls"));
  for (std::string line; std::getline(trace, line);) {
    const std::string call = line.substr(0, line.find('('));
    if (kFileCalls.count(call)) calls.push_back(call);
  }
  return calls;
}

// An import killed at the entry of each of its calls in turn, then a run in
// the folder: DATAZ and DATAZ.bak are always the two versions before the
// import, or the two after it, DATAZ.names and its backup with them, and
// no temporary is left.
TEST(ImportFaults, AnImportKilledAtAnyOfItsCallsLeavesTwoVersionsInOrder) {
  ASSERT_TRUE(strace_installed()) << "tools/install-packages installs strace";
  ScratchDir dir;
  Versions versions;
  for (int v = 1; v <= 3; ++v) {
    dir.write("v" + std::to_string(v) + ".csv", yearly_csv("FUND" + std::to_string(v), v));
    const PipedRun made = run_piped(dir, "", "exec \"$0\" --import v" + std::to_string(v) + ".csv");
    ASSERT_EQ(made.status, 0) << made.err;
    versions.texts.push_back(dir.read("DATAZ"));
    versions.names.push_back(dir.read("DATAZ.names"));
  }
  for (const std::string faults : {"", kNoHardLinks}) {
    const std::string backup = faults.empty() ? "linked backup" : "copied backup";
    const std::vector<std::string> calls = calls_of_an_import(dir, faults);
    ASSERT_GT(calls.size(), 20u) << backup;
    std::map<std::string, int> seen;
    std::set<std::string> outcomes;
    for (const std::string& call : calls) {
      const int n = ++seen[call];
      // A link that fails anyway is not a call to kill at.
      if (!faults.empty() && (call == "link" || call == "linkat")) continue;
      const std::string at = backup + ", killed at " + call + " " + std::to_string(n);
      versions.put_back_the_two_before(dir);
      const PipedRun killed =
          run_piped(dir, "", std::string(kUnderTracer) + "exec strace -o .trace" + faults + " -e inject=" + call +
                                 ":signal=KILL:when=" + std::to_string(n) + " \"$0\" --import v3.csv");
      EXPECT_TRUE(killed.status == 128 + 9 || killed.status == 0) << at << ": " << killed.status << killed.err;
      // The next run in the folder finishes or undoes what was left.
      const PipedRun next = run_piped(dir, "", "true");
      EXPECT_EQ(next.status, 1) << at << next.err;
      const std::string four = versions.four_at(dir);
      EXPECT_TRUE(four == "v2,v1 v2,v1" || four == "v3,v2 v3,v2")
          << at << ": DATAZ, DATAZ.bak and DATAZ.names, DATAZ.names.bak are " << four;
      EXPECT_EQ(temporaries(dir), std::vector<std::string>{}) << at;
      outcomes.insert(four);
    }
    // Some kills came before the first rename, some after it.
    EXPECT_EQ(outcomes, (std::set<std::string>{"v2,v1 v2,v1", "v3,v2 v3,v2"})) << backup;
  }
}

// ln DATAZ DATAZ.bak, then an import by the real binary: no temporary stays
// and the backup is the old file.
TEST(ImportFaults, ABackupThatIsASecondNameOfDatazIsReplacedCleanly) {
  ScratchDir dir;
  dir.write("old.csv", yearly_csv("OLD", 1));
  dir.write("new.csv", yearly_csv("NEW", 2));
  ASSERT_EQ(run_piped(dir, "", "exec \"$0\" --import old.csv").status, 0);
  const std::string old = dir.read("DATAZ");
  std::filesystem::remove(dir.path() / "DATAZ.bak");
  std::filesystem::create_hard_link(dir.path() / "DATAZ", dir.path() / "DATAZ.bak");
  const PipedRun run = run_piped(dir, "", "exec \"$0\" --import new.csv");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(dir.read("DATAZ.bak"), old);
  EXPECT_NE(dir.read("DATAZ"), old);
  EXPECT_EQ(temporaries(dir), std::vector<std::string>{});
  struct stat data {}, backup {};
  ASSERT_EQ(::stat("DATAZ", &data), 0);
  ASSERT_EQ(::stat("DATAZ.bak", &backup), 0);
  EXPECT_NE(data.st_ino, backup.st_ino);
}

}  // namespace
}  // namespace qv::testing
