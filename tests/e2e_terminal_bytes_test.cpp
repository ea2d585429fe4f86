// The bytes the real binary sends to a real terminal (tmux at 80 x 25, each
// byte recorded as tmux receives it) for what a user on a slow line feels
// most: a character typed or taken back at the end of a field, and a resize
// notice that leaves the size as it was.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/escaped.h"
#include "support/scratch_dir.h"
#include "support/tmux_session.h"

namespace qv::testing {
namespace {

const std::string kCodeLabel = std::string(9, ' ') + "CLIENT FILE CODE";

// The code prompt's line (22) with `code` typed into its field (column 31).
std::string code_line(const std::string& code) { return code.empty() ? kCodeLabel : kCodeLabel + "    " + code; }
// The first name field's line (9) with `name` typed into it (column 10).
std::string name_line(const std::string& name) { return name.empty() ? std::string() : "         " + name; }

class TerminalBytes : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    // The code is asked for only once the return data has been read.
    std::filesystem::copy_file(source_dir() / "data" / "DATAZ", dir_.path() / "DATAZ");
    session_ = std::make_unique<TmuxSession>(dir_.path());
    TmuxSession& s = *session_;
    ASSERT_EQ(s.pane_size(), "80x25");
    ASSERT_TRUE(s.wait_for(line_is(22, code_line("")))) << s.capture();
    s.start_recording();
    pid_ = s.program_pid();
    ASSERT_GT(pid_, 0);
  }

  // What `act` makes the program send: the bytes recorded from before it
  // until the pane shows what `shown` waits for and the record has stopped
  // growing. Every step here changes the pane, so at least one byte comes.
  std::string sent_by(const std::function<void()>& act, const std::function<bool(const std::string&)>& shown) {
    TmuxSession& s = *session_;
    const std::size_t before = s.recorded_settled().size();
    act();
    EXPECT_TRUE(s.wait_for(shown)) << s.capture();
    const std::string now = s.recorded_settled(before + 1);
    return now.substr(before);
  }

  // Line y (from 1) of the pane's capture shows `text`.
  static std::function<bool(const std::string&)> line_is(int y, const std::string& text) {
    return [y, text](const std::string& pane) {
      std::istringstream lines(pane);
      std::string line;
      for (int i = 0; i < y; ++i)
        if (!std::getline(lines, line)) return false;
      return line == text;
    };
  }

  ScratchDir dir_;
  std::unique_ptr<TmuxSession> session_;
  int pid_ = -1;
};

// A key pressed in a field, what the field's line shows after it, and what
// the key may send: exactly `exact` when given, else at most `most` bytes.
struct FieldKey {
  std::string key;  // tmux key name, or characters typed as they are
  bool named;
  int y;
  std::string shows;
  std::string exact;
  std::size_t most;
};

TEST_F(TerminalBytes, ACharacterTypedOrTakenBackAtTheEndOfAFieldIsAFewBytes) {
  TmuxSession& s = *session_;
  // The cursor stands where the character goes, so the character alone
  // draws it; a Backspace steps back, blanks the cell and steps back again.
  const std::vector<FieldKey> code_keys = {
      {"A", false, 22, code_line("A"), "A", 0},
      {"B", false, 22, code_line("AB"), "B", 0},
      {"BSpace", true, 22, code_line("A"), "", 4},
      {"BSpace", true, 22, code_line(""), "", 4},
      {"Q", false, 22, code_line("Q"), "Q", 0},
  };
  // A field of another screen, in another attribute, after the frames of
  // two screens have moved the cursor around.
  const std::vector<FieldKey> name_keys = {
      {"X", false, 9, name_line("X"), "X", 0},
      {"Y", false, 9, name_line("XY"), "Y", 0},
      {"BSpace", true, 9, name_line("X"), "", 4},
  };
  const auto press = [&](const FieldKey& k) {
    const std::string sent = sent_by(
        [&] {
          if (k.named)
            s.send_keys({k.key});
          else
            s.type(k.key);
        },
        line_is(k.y, k.shows));
    if (!k.exact.empty())
      EXPECT_EQ(sent, k.exact) << k.key << " sent \"" << escaped(sent) << "\"";
    else
      EXPECT_LE(sent.size(), k.most) << k.key << " sent \"" << escaped(sent) << "\"";
  };

  for (const FieldKey& k : code_keys) press(k);
  s.send_keys({"BSpace"});
  s.type("AB");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("NUMBER OF INVESTMENTS ?")) << s.capture();
  s.type("3");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("NAME OF INVESTMENT")) << s.capture();
  for (const FieldKey& k : name_keys) press(k);
}

TEST_F(TerminalBytes, AResizeNoticeThatLeavesTheSizeAsItWasSendsNothing) {
  TmuxSession& s = *session_;
  // A key typed after the signals is read only once the program has dealt
  // with them, so its one byte comes after whatever they made it send.
  const std::string sent = sent_by(
      [&] {
        ASSERT_EQ(kill(pid_, SIGWINCH), 0);
        ASSERT_EQ(kill(pid_, SIGWINCH), 0);
        s.type("A");
      },
      line_is(22, code_line("A")));
  EXPECT_EQ(sent, "A") << "sent \"" << escaped(sent) << "\"";
}

TEST_F(TerminalBytes, AResizeAwayAndBackSendsTheNoticeAndOneRepaint) {
  TmuxSession& s = *session_;
  ASSERT_EQ(sent_by([&] { s.type("A"); }, line_is(22, code_line("A"))), "A");
  const std::string screen = s.capture();
  const auto notice_shows = [](const std::string& pane) {
    return pane.find("This terminal: 60 x 20.") != std::string::npos;
  };
  const auto screen_back = [&](const std::string& pane) { return pane == screen; };

  // Too small: the notice in place of the screen; large enough again: the
  // screen drawn once more, as it was.
  const std::string notice = sent_by([&] { s.resize(60, 20); }, notice_shows);
  EXPECT_NE(notice.find("QUORVANT needs 80 x 25."), std::string::npos) << escaped(notice);
  const std::string repaint = sent_by([&] { s.resize(80, 25); }, screen_back);
  EXPECT_NE(repaint.find("CLIENT FILE CODE"), std::string::npos) << escaped(repaint);

  // The same again, with a notice at the small size and one at the full
  // size on the way: neither sends anything, so each part costs what it
  // did the first time and the next key is its one byte again.
  EXPECT_EQ(escaped(sent_by([&] { s.resize(60, 20); }, notice_shows)), escaped(notice));
  const std::string back = sent_by(
      [&] {
        ASSERT_EQ(kill(pid_, SIGWINCH), 0);
        s.resize(80, 25);
      },
      screen_back);
  EXPECT_EQ(escaped(back), escaped(repaint));
  const std::string typed = sent_by(
      [&] {
        ASSERT_EQ(kill(pid_, SIGWINCH), 0);
        s.type("B");
      },
      line_is(22, code_line("AB")));
  EXPECT_EQ(typed, "B") << "sent \"" << escaped(typed) << "\"";
}

}  // namespace
}  // namespace qv::testing
