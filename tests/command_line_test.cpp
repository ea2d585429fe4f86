// The real binary's command line: --help and --version answer on standard
// output and end, a bad option gives the usage on standard error and status
// 2, and neither touches the terminal nor creates a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <ostream>
#include <vector>

#include "support/command_run.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace qv::testing {
namespace {

// Starts the program with a given argument list through run_command and compares its exit status,
// standard output and standard error with the expected ones. The scratch folder is made before the
// run and listed afterwards, so a file left in it fails the test. The last test passes a
// pseudo-terminal as well and checks what reached it and whether its settings changed.
// folder_entries gives the names in no fixed order, so its callers ask just whether the list is
// empty.
std::vector<std::string> folder_entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

// Stops at the bracket, so the tests that use it hold for any list of options; the full usage line
// is spelled out once, in CommandLineRefuses.
const std::string kUsageStart = "usage: quorvant [";

TEST(CommandLine, HelpGoesToStandardOutputWithStatusZero) {
  ScratchDir dir;
  const CommandRun run = run_command({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind(kUsageStart, 0), 0u) << run.out;
  for (const char* word : {"--long-only", "--settings", "code5", "--version", "DATAZ", "alocdump", "Alt-X", "Exit status"})
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  EXPECT_TRUE(folder_entries(dir.path()).empty());
  const CommandRun short_form = run_command({"-h"});
  EXPECT_EQ(short_form.status, 0);
  EXPECT_EQ(short_form.out, run.out) << "-h is --help";
  EXPECT_EQ(short_form.err, "");
}

TEST(CommandLine, VersionMatchesTheSplashScreen) {
  std::string splash;
  {
    ScratchDir dir;
    ProgramRun r;
    r.run();
    ASSERT_GE(r.keys.snapshots.size(), 1u);
    // Twelve characters are "QUORVANT ", which takes nine, and three for the version, so a version
    // of another length would fail the comparison below.
    splash = r.line(0, 8).substr(22, 12);  // the splash's version line, from column 23
  }
  ASSERT_EQ(splash.rfind("QUORVANT ", 0), 0u) << splash;

  ScratchDir dir;
  const CommandRun run = run_command({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // back() and size() - 1 need at least one character, so an empty output has to end the test
  // here.
  ASSERT_FALSE(run.out.empty());
  EXPECT_EQ(run.out.back(), '\n');
  std::string shown = run.out.substr(0, run.out.size() - 1);
  // The splash is in capitals and the option's output is not. toupper is undefined for most
  // negative values, hence the cast to unsigned char first.
  for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(shown, splash);
  EXPECT_TRUE(folder_entries(dir.path()).empty());
}

struct BadArguments {
  // Becomes the end of the test's name, so it must be unique in the table and made of letters,
  // digits and underscores.
  const char* label;
  std::vector<std::string> args;
  const char* problem;  // the line before the usage line, after "quorvant: "
};

void PrintTo(const BadArguments& c, std::ostream* os) { *os << c.label; }

class CommandLineRefuses : public ::testing::TestWithParam<BadArguments> {};

TEST_P(CommandLineRefuses, WithTheUsageOnStandardErrorAndStatusTwo) {
  ScratchDir dir;
  const CommandRun run = run_command(GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // The whole text is compared, so a second complaint or a missing line end fails too. For --bogus
  // it is "quorvant: unknown option '--bogus'", then the usage line.
  EXPECT_EQ(run.err, std::string("quorvant: ") + GetParam().problem + "\n" +
                         "usage: quorvant [--long-only] [--settings] | -h | --help | --version\n");
  EXPECT_TRUE(folder_entries(dir.path()).empty());
}

// Several rows fix which problem is reported when there is more than one candidate. With
// --long-only, --settings and --version the message names --long-only, the first one given; -h is
// named as typed, not as --help; and a repeated --settings is found although --long-only stands
// between the two.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineRefuses,
                         ::testing::Values(BadArguments{"unknown", {"--bogus"}, "unknown option '--bogus'"},
                                           BadArguments{"other_short", {"-x"}, "unknown option '-x'"},
                                           BadArguments{"empty_string", {""}, "unexpected argument ''"},
                                           BadArguments{"two_options", {"--help", "--version"},
                                                        "--help and --version cannot be given together"},
                                           BadArguments{"long_only_and_version", {"--long-only", "--version"},
                                                        "--long-only and --version cannot be given together"},
                                           BadArguments{"twice", {"--long-only", "--long-only"},
                                                        "--long-only can be given only once"},
                                           BadArguments{"unknown_after_a_known", {"--long-only", "--bogus"},
                                                        "unknown option '--bogus'"},
                                           BadArguments{"operand", {"DATAZ"}, "unexpected argument 'DATAZ'"},
                                           BadArguments{"settings_and_help", {"--settings", "--help"},
                                                        "--settings and --help cannot be given together"},
                                           BadArguments{"short_help_and_settings", {"-h", "--settings"},
                                                        "-h and --settings cannot be given together"},
                                           BadArguments{"settings_and_version", {"--settings", "--version"},
                                                        "--settings and --version cannot be given together"},
                                           BadArguments{"all_three", {"--long-only", "--settings", "--version"},
                                                        "--long-only and --version cannot be given together"},
                                           BadArguments{"settings_twice", {"--settings", "--long-only", "--settings"},
                                                        "--settings can be given only once"}),
                         [](const ::testing::TestParamInfo<BadArguments>& info) {
                           return std::string(info.param.label);
                         });

// A pseudo-terminal as the program's standard input and output, so that
// anything the program sends to its terminal, or any change to the
// terminal's settings, can be seen from the master side.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    // The slave can be opened once grantpt and unlockpt have both succeeded. A constructor has no
    // return value, so a failure leaves slave_ at -1 for ok() to report.
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const char* name = ptsname(master_);
    if (name != nullptr) slave_ = open(name, O_RDWR | O_NOCTTY);
    // Without O_NONBLOCK drain() would wait for ever once the terminal had nothing more to give.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~PseudoTerminal() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return master_ >= 0 && slave_ >= 0; }
  int slave() const { return slave_; }
  // Everything written to the terminal so far.
  std::string drain() const {
    std::string text;
    char buffer[4096];
    // Reading takes the text out of the terminal, so a later call gives just what came since. The
    // loop ends when read returns -1 because nothing is waiting.
    for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
  }
  termios settings() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

// Goes field by field because a termios may hold padding bytes that differ between equal settings.
bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

TEST(CommandLine, ABadOptionOnATerminalLeavesTheTerminalAlone) {
  PseudoTerminal tty;
  ASSERT_TRUE(tty.ok());
  ScratchDir dir;
  // Must be read before the first run; both runs below are held against this one state.
  const termios before = tty.settings();
  const CommandRun run = run_command({"--bogus"}, tty.slave());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.rfind("quorvant: unknown option '--bogus'\n" + kUsageStart, 0), 0u) << run.err;
  EXPECT_EQ(tty.drain(), "");
  EXPECT_TRUE(same_settings(tty.settings(), before));
  EXPECT_TRUE(folder_entries(dir.path()).empty());

  // The same harness does see what reaches the terminal: --version writes
  // its line there, with the terminal's own line end.
  const CommandRun version = run_command({"--version"}, tty.slave());
  EXPECT_EQ(version.status, 0);
  const std::string shown = tty.drain();
  EXPECT_EQ(shown.rfind("quorvant ", 0), 0u) << shown;
  EXPECT_TRUE(same_settings(tty.settings(), before));
}

}  // namespace
}  // namespace qv::testing
