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

}  // namespace
}  // namespace qv::testing
