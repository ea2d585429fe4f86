// The re-plan cut short and beside a run: killed before each call through
// the file layer's system-call table it leaves every file old or new and the
// next re-plan finishes the job; it holds the folder for its whole batch
// against a run and an import, and a run that holds the folder refuses it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "clientfiles/leftovers.h"
#include "driver/replan.h"
#include "files/folder_lock.h"
#include "files/system_calls.h"
#include "support/command_run.h"
#include "support/piped_run.h"
#include "support/replan_folder.h"
#include "support/scratch_dir.h"
#include "support/tmux_session.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

// The two clients of the batch: one with settings, whose earlier
// recommendation is kept, and one without.
const std::vector<std::string> kKept = {"LM", "LO"};

// Leaves only LM's and LO's files and the return data in the current folder.
void keep_two_clients() {
  for (const FolderClient& client : folder_clients()) {
    if (client.code == kKept[0] || client.code == kKept[1]) continue;
    for (const std::string& name : files_of(client.code)) fs::remove(name);
  }
  fs::remove("alocdump");
}

bool is_temporary(const std::string& name) {
  const std::size_t mark = name.rfind(".tmp");
  return mark != std::string::npos && name.size() == mark + 4 + 6;
}

// A folder's files as a re-plan's result is compared: pages without their
// time, the table without the moves (a batch that takes over from a killed
// one holds the clients it finds re-planned against their new plans).
std::map<std::string, std::string> comparable(const std::map<std::string, std::string>& files) {
  std::map<std::string, std::string> out;
  for (const auto& [name, bytes] : files) {
    if (is_temporary(name)) continue;
    if (name.size() > 5 && name.substr(name.size() - 5) == ".html") {
      out[name] = page_without_date_models_and_screens(bytes);
    } else if (name == driver::kReplanTableFile) {
      std::string rows;
      for (std::size_t from = 0; from < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", from);
        std::string row = bytes.substr(from, end - from);
        // MOVE is the seventh cell.
        std::size_t cut = 0;
        for (int c = 0; c < 6; ++c) cut = row.find(',', cut) + 1;
        rows += row.erase(cut, row.find(',', cut) - cut) + "\n";
        from = end + 2;
      }
      out[name] = rows;
    } else {
      out[name] = bytes;
    }
  }
  return out;
}

// The file layer's calls, each counted; the one numbered g_kill_at ends the
// process before it is made, as a kill there would.
int g_calls = 0;
int g_kill_at = 0;
constexpr int kKilled = 99;

void count_call() {
  if (++g_calls == g_kill_at) ::_exit(kKilled);
}

files::SystemCalls killing_calls() {
  static const files::SystemCalls os = files::operating_system_calls();
  files::SystemCalls calls;
  calls.write = [](int fd, const void* b, std::size_t n) { return count_call(), os.write(fd, b, n); };
  calls.fdatasync = [](int fd) { return count_call(), os.fdatasync(fd); };
  calls.rename = [](const char* a, const char* b) { return count_call(), os.rename(a, b); };
  calls.exchange = [](const char* a, const char* b) { return count_call(), os.exchange(a, b); };
  calls.fsync = [](int fd) { return count_call(), os.fsync(fd); };
  calls.link = [](const char* a, const char* b) { return count_call(), os.link(a, b); };
  calls.lstat = [](const char* p, struct stat* st) { return count_call(), os.lstat(p, st); };
  calls.fstat = [](int fd, struct stat* st) { return count_call(), os.fstat(fd, st); };
  return calls;
}

// The re-plan in a child process in the current folder, killed before call
// `kill_at` through the table; its exit status.
int replan_killed_at(int kill_at) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    g_kill_at = kill_at;
    files::system_calls() = killing_calls();
    ::_exit(driver::replan_command({}));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(ReplanKilled, AtEachCallEveryFileIsOldOrNewAndTheNextBatchFinishesTheJob) {
  ScratchDir dir;
  const fs::path start = dir.path() / "start", reference = dir.path() / "reference", work = dir.path() / "work";
  fs::create_directory(start);
  fs::current_path(start);
  make_client_folder();
  keep_two_clients();
  const auto before = comparable(regular_files(start));
  fs::copy(start, reference);
  fs::current_path(reference);
  ASSERT_EQ(run_command({"--replan"}).status, 0);
  const auto after = comparable(regular_files(reference));
  ASSERT_EQ(after.count("LM-recommended.prev.csv"), 1u);

  int kills = 0;
  for (int call = 1;; ++call) {
    fs::current_path(dir.path());
    fs::remove_all(work);
    fs::copy(start, work);
    fs::current_path(work);
    const int status = replan_killed_at(call);
    if (status != kKilled) {
      EXPECT_EQ(status, 0) << "the batch that reached its end";
      EXPECT_EQ(comparable(regular_files(work)), after);
      break;
    }
    ++kills;
    for (const auto& [name, bytes] : comparable(regular_files(work))) {
      const bool old_file = before.count(name) != 0 && before.at(name) == bytes;
      const bool new_file = after.count(name) != 0 && after.at(name) == bytes;
      EXPECT_TRUE(old_file || new_file) << name << " after a kill at call " << call;
    }
    const CommandRun next = run_command({"--replan"});
    EXPECT_EQ(next.status, 0) << next.err << " after a kill at call " << call;
    const auto finished = regular_files(work);
    EXPECT_EQ(comparable(finished), after) << "after a kill at call " << call;
    for (const auto& [name, bytes] : finished) EXPECT_FALSE(is_temporary(name)) << name << " left, call " << call;
  }
  EXPECT_GT(kills, 20) << "the batch's calls";
}

// The file layer's writes wait, once the first has come, until the test
// lets them go: the batch then holds the folder part way.
std::mutex g_gate;
std::condition_variable g_opened;
bool g_writing = false, g_go_on = false;

files::SystemCalls waiting_calls() {
  static const files::SystemCalls os = files::operating_system_calls();
  files::SystemCalls calls = os;
  calls.write = [](int fd, const void* b, std::size_t n) {
    std::unique_lock<std::mutex> lock(g_gate);
    g_writing = true;
    g_opened.notify_all();
    g_opened.wait(lock, [] { return g_go_on; });
    return os.write(fd, b, n);
  };
  return calls;
}

// While a batch holds the folder, a run and an import started there are
// refused and change nothing; the batch ends as if alone.
TEST(ReplanBesideARun, ARunOrImportStartedDuringTheBatchIsRefused) {
  ScratchDir dir;
  make_client_folder();
  keep_two_clients();
  dir.write("returns.csv", "year,S&P,TBL\n2001,1,2\n2002,1,2\n");
  const files::FolderLock folder = files::FolderLock::take_current_folder();
  ASSERT_TRUE(folder.held());
  const files::SystemCalls saved = files::system_calls();
  files::system_calls() = waiting_calls();
  // The table goes to the test's standard output; it is kept out of the log.
  const int out = ::dup(STDOUT_FILENO);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, STDOUT_FILENO);
  int status = -1;
  std::thread batch([&] { status = driver::replan_command({}); });
  {
    std::unique_lock<std::mutex> lock(g_gate);
    g_opened.wait(lock, [] { return g_writing; });
  }
  const auto during = regular_files(dir.path());
  const PipedRun run = run_piped(dir, enter_through_keys({"LO", 3, false, nullptr}), "true");
  EXPECT_EQ(run.status, 5);
  EXPECT_EQ(run.err, "quorvant: another run is using this folder\n");
  const CommandRun import = run_command({"--import", "returns.csv"});
  EXPECT_EQ(import.status, 5);
  EXPECT_EQ(import.err, "quorvant: another run is using this folder\n");
  auto now = regular_files(dir.path());
  for (const char* own : {".keys", ".out", ".err"}) now.erase(own);
  EXPECT_EQ(now, during) << "the refused run and import changed the folder";
  {
    std::lock_guard<std::mutex> lock(g_gate);
    g_go_on = true;
  }
  g_opened.notify_all();
  batch.join();
  ::dup2(out, STDOUT_FILENO);
  ::close(out);
  ::close(null);
  files::system_calls() = saved;
  EXPECT_EQ(status, 0);
  EXPECT_NE(dir.read("replan.csv").find("LM,3,limits"), std::string::npos);
}

// A run that holds the folder (here waiting for its client code) refuses a
// re-plan, which then changes nothing; once the run has ended the re-plan
// goes ahead.
TEST(ReplanBesideARun, ARunHoldingTheFolderRefusesTheReplan) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir;
  make_client_folder();
  keep_two_clients();
  TmuxSession run(dir.path());
  ASSERT_TRUE(run.wait_for("CLIENT FILE CODE")) << run.capture();
  const auto before = regular_files(dir.path());
  const CommandRun refused = run_command({"--replan"});
  EXPECT_EQ(refused.status, 5);
  EXPECT_EQ(refused.err, "quorvant: another run is using this folder\n");
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(regular_files(dir.path()), before);

  run.type(enter_through_keys({"LO", 3, false, nullptr}));
  ASSERT_EQ(run.wait_exit(), 0) << run.capture();
  const CommandRun replan = run_command({"--replan"});
  EXPECT_EQ(replan.status, 0) << replan.err;
  // The run just planned LO on this data: nothing moved.
  EXPECT_NE(replan.out.find("LO     3  long-only"), std::string::npos) << replan.out;
}

}  // namespace
}  // namespace qv::testing
