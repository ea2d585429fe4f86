#include "screen/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::screen {
namespace {

using Keys = std::vector<Key>;

Key sp(int scan) { return Key::sp(static_cast<std::uint8_t>(scan)); }
Key ch(int code) { return Key::ch(static_cast<std::uint8_t>(code)); }

Keys drain(KeyDecoder& decoder) {
  Keys keys;
  while (auto key = decoder.next()) keys.push_back(*key);
  return keys;
}

// All bytes at once, then the end of input.
Keys decode(const std::string& bytes, std::uint8_t backspace = 0x7f) {
  KeyDecoder decoder(backspace);
  decoder.feed(bytes);
  decoder.finish();
  return drain(decoder);
}

std::string printable(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 0x1b) {
      out += "ESC";
    } else if (c < 0x20 || c >= 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

struct Case {
  std::string bytes;
  Keys keys;
};

void check_table(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    Keys got = decode(c.bytes);
    ASSERT_EQ(got.size(), c.keys.size()) << printable(c.bytes);
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].code, c.keys[i].code) << printable(c.bytes) << " key " << i;
      EXPECT_EQ(got[i].scan, c.keys[i].scan) << printable(c.bytes) << " key " << i;
    }
  }
}

TEST(KeyDecoder, CursorAndEditingKeysInEveryForm) {
  check_table({
      {"\x1b[A", {sp(72)}},  {"\x1bOA", {sp(72)}},   {"\x1b[B", {sp(80)}},  {"\x1bOB", {sp(80)}},
      {"\x1b[C", {sp(77)}},  {"\x1bOC", {sp(77)}},   {"\x1b[D", {sp(75)}},  {"\x1bOD", {sp(75)}},
      {"\x1b[1~", {sp(71)}}, {"\x1b[H", {sp(71)}},   {"\x1bOH", {sp(71)}},  {"\x1b[7~", {sp(71)}},
      {"\x1b[4~", {sp(79)}}, {"\x1b[F", {sp(79)}},   {"\x1bOF", {sp(79)}},  {"\x1b[8~", {sp(79)}},
      {"\x1b[2~", {sp(82)}}, {"\x1b[3~", {sp(83)}},  {"\x1b[5~", {sp(73)}}, {"\x1b[6~", {sp(81)}},
      {"\x1b[Z", {sp(15)}},
      // Modified forms give the plain key.
      {"\x1b[1;5A", {sp(72)}}, {"\x1b[3;2~", {sp(83)}}, {"\x1b[2$", {sp(82)}}, {"\x1b[5^", {sp(73)}},
  });
}

TEST(KeyDecoder, FunctionKeysOfXtermRxvtAndTheLinuxConsole) {
  const std::vector<std::string> xterm = {"\x1bOP", "\x1bOQ", "\x1bOR", "\x1bOS", "\x1b[15~",
                                          "\x1b[17~", "\x1b[18~", "\x1b[19~", "\x1b[20~", "\x1b[21~"};
  const std::vector<std::string> rxvt = {"\x1b[11~", "\x1b[12~", "\x1b[13~", "\x1b[14~", "\x1b[15~",
                                         "\x1b[17~", "\x1b[18~", "\x1b[19~", "\x1b[20~", "\x1b[21~"};
  const std::vector<std::string> linux_console = {"\x1b[[A", "\x1b[[B", "\x1b[[C", "\x1b[[D", "\x1b[[E",
                                                  "\x1b[17~", "\x1b[18~", "\x1b[19~", "\x1b[20~", "\x1b[21~"};
  std::vector<Case> cases;
  for (int f = 0; f < 10; ++f) {
    for (const auto* forms : {&xterm, &rxvt, &linux_console}) cases.push_back({(*forms)[f], {sp(59 + f)}});
  }
  cases.push_back({"\x1b[1;2P", {sp(59)}});  // Shift-F1 in xterm
  check_table(cases);
}

TEST(KeyDecoder, PlainBytes) {
  check_table({
      {"aZ 9~", {ch('a'), ch('Z'), ch(' '), ch('9'), ch('~')}},
      {"\r", {ch(13)}},                   // Enter
      {"\n", {ch(10)}},                   // Ctrl-J: Ctrl-Enter
      {"\t", {ch(9)}},
      {"\x7f", {ch(8)}},                  // Backspace on a DEL terminal
      {"\x08", {ch(127)}},                // ^H there: Ctrl-Backspace
      {"\x15", {ch(127)}},                // Ctrl-U: Ctrl-Backspace everywhere
      {"\x03", {ch(3)}},                  // Ctrl-C is a key like any other
      {std::string(1, '\0'), {sp(0)}},    // Ctrl-Space: two zero codes
  });
}

TEST(KeyDecoder, BackspaceFollowsTheTerminalsOwnByte) {
  EXPECT_EQ(decode("\x08\x7f", 0x08), (Keys{ch(8), ch(127)}));
  EXPECT_EQ(decode("\x08\x7f", 0x7f), (Keys{ch(127), ch(8)}));
}

TEST(KeyDecoder, EscapeWithALetterIsAlt) {
  check_table({
      {"\x1bx", {sp(45)}},
      {"\x1bX", {sp(45)}},
      {"\x1b" "a", {sp(30)}},
      {"\x1bq", {sp(16)}},
      {"\x1bm", {sp(50)}},
      {"\x1b" "1", {sp(120)}},
      {"\x1b" "0", {sp(129)}},
      // No Alt code: Esc, then the key, so nothing typed is lost.
      {"\x1b\r", {ch(27), ch(13)}},
      {"\x1b\x1b[A", {ch(27), sp(72)}},
  });
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWithoutSwallowingWhatFollows) {
  check_table({
      {"\x1b[23~a", {ch('a')}},             // F11
      {"\x1b[24~a", {ch('a')}},             // F12
      {"\x1b[<0;10;5Ma", {ch('a')}},        // a mouse report
      {"\x1b[Ia", {ch('a')}},               // focus in
      {"\x1b[99999999~a", {ch('a')}},       // an absurd number
      {"\x1b[" + std::string(100, '1') + "~a", {ch('a')}},  // far longer than any key
      {"\x1b[12\r", {ch(13)}},              // cut short by a control byte: read afresh
      {"\x1bOX" "b", {ch('b')}},
  });
}

TEST(KeyDecoder, Utf8CharactersBecomeCodePage437Codes) {
  check_table({
      {"\xc3\xa9", {ch(0x82)}},          // e acute
      {"\xc3\x87", {ch(0x80)}},          // C cedilla
      {"\xe2\x96\x91", {ch(0xB0)}},      // light shade
      {"\xc2\xa0", {ch(0xFF)}},          // no-break space
      {"\xe2\x82\xac" "a", {ch('a')}},   // euro sign: not in the code page, refused
      {"\xf0\x9f\x98\x80" "a", {ch('a')}},  // an emoji, refused
      {"\xc0\xa9" "a", {ch('a')}},       // an overlong form, refused
      {"\xed\xa0\x80" "a", {ch('a')}},   // a surrogate, refused
      {"\xa9" "a", {ch('a')}},           // a stray continuation byte
      {"\xc3" "a", {ch('a')}},           // a character cut short
      {"\xff\xfe" "a", {ch('a')}},
  });
}

TEST(KeyDecoder, ALoneEscapeWaitsForTheDelay) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  EXPECT_FALSE(decoder.next());
  EXPECT_EQ(decoder.ms_until_decided(), KeyDecoder::kEscapeDelayMs);
  decoder.elapse(KeyDecoder::kEscapeDelayMs - 1);
  EXPECT_FALSE(decoder.next());
  EXPECT_EQ(decoder.ms_until_decided(), 1);
  decoder.elapse(1);
  EXPECT_EQ(drain(decoder), (Keys{ch(27)}));
  EXPECT_EQ(decoder.ms_until_decided(), -1);
}

TEST(KeyDecoder, TheGapBeforeAByteDecides) {
  // x within the delay: ALT-X. x after it: Esc, then x.
  KeyDecoder quick;
  quick.feed("\x1b", 0);
  quick.feed("x", KeyDecoder::kEscapeDelayMs - 5);
  EXPECT_EQ(drain(quick), (Keys{sp(45)}));

  KeyDecoder slow;
  slow.feed("\x1b", 0);
  slow.feed("x", KeyDecoder::kEscapeDelayMs + 5);
  EXPECT_EQ(drain(slow), (Keys{ch(27), ch('x')}));
}

TEST(KeyDecoder, ASequenceSplitAcrossReadsStillDecodes) {
  KeyDecoder decoder;
  decoder.feed("\x1b[", 0);
  decoder.elapse(KeyDecoder::kEscapeDelayMs + 10);  // a slow line, past the Esc delay
  decoder.feed("1", 5);
  decoder.feed("5~", 5);
  EXPECT_EQ(drain(decoder), (Keys{sp(63)}));

  KeyDecoder utf8;
  utf8.feed("\xe2", 0);
  utf8.feed("\x96", 40);
  utf8.feed("\x88", 40);
  EXPECT_EQ(drain(utf8), (Keys{ch(0xDB)}));
}

TEST(KeyDecoder, AnAbandonedSequenceIsDroppedAfterItsDelay) {
  KeyDecoder decoder;
  decoder.feed("\x1b[1", 0);
  decoder.elapse(KeyDecoder::kSequenceDelayMs);
  EXPECT_EQ(decoder.ms_until_decided(), -1);
  decoder.feed("~", 0);
  EXPECT_EQ(drain(decoder), (Keys{ch('~')}));
}

TEST(KeyDecoder, EndOfInputDecidesWhatIsHeld) {
  EXPECT_EQ(decode("a\x1b"), (Keys{ch('a'), ch(27)}));
  EXPECT_EQ(decode("\x1bO"), (Keys{sp(24)}));  // Alt-O
  EXPECT_EQ(decode("\x1b[1;5"), Keys{});
  EXPECT_EQ(decode("\xe2\x96"), Keys{});
}

}  // namespace
}  // namespace qv::screen
