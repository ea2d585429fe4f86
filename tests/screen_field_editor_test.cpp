// The field editor key by key: each case starts a field, applies keys and
// checks the text, the position and how entry ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/field_editor.h"

namespace qv::screen {
namespace {

using Step = FieldEditor::Step;

// Plain char may be signed, so the cast turns it into the unsigned code that Key::ch is given
// here.
Key ch(char c) { return Key::ch(static_cast<std::uint8_t>(c)); }
Key sp(std::uint8_t s) { return Key::sp(s); }

std::vector<Key> typed(const std::string& text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(ch(c));
  return keys;
}

// One row of the table: a new editor gets the keys in order. The position counts from 0, and
// last_step belongs to the last key alone; with no keys it stays go_on.
struct EditorCase {
  const char* what;
  const char* initial;
  int length;
  std::vector<Key> keys;
  const char* text;  // after the last key
  int position;
  Step last_step;
};

class FieldEditorKeys : public testing::TestWithParam<EditorCase> {};

TEST_P(FieldEditorKeys, TextPositionAndStep) {
  const EditorCase& c = GetParam();
  FieldEditor editor(c.initial, c.length);
  Step step = Step::go_on;
  // Earlier steps are overwritten, so a row can't notice that entry finished before its last key.
  for (Key k : c.keys) step = editor.apply(k);
  EXPECT_EQ(editor.text(), c.text) << c.what;
  EXPECT_EQ(editor.position(), c.position) << c.what;
  EXPECT_EQ(step, c.last_step) << c.what;
}

// The first key decides what happens to the start value: a letter replaces it and Left blanks it,
// while Enter, Esc and F1 keep it. That is why Left and Backspace on "AB" end with blanks. Moves
// stop at 0 and at length - 1: in a field of 6, two Tabs go to 4 and then 5, not 8. In the rows
// that finish, the position is back at 0.
const std::vector<EditorCase> kEditorCases = {
    {"the first character replaces the value", "OLD", 8, typed("ab"), "ab      ", 2, Step::go_on},
    {"leading blanks of the start value are dropped", "  OLD", 5, {}, "OLD  ", 0, Step::go_on},
    {"Tab moves four positions", "", 10, {ch('a'), ch('\t')}, "a         ", 5, Step::go_on},
    {"Tab twice moves eight", "", 10, {ch('\t'), ch('\t')}, "          ", 8, Step::go_on},
    {"Tab stops at the last position", "", 6, {ch('\t'), ch('\t')}, "      ", 5, Step::go_on},
    {"Shift-Tab moves four back", "", 10, {ch('\t'), ch('\t'), sp(scan::shift_tab)}, "          ", 4, Step::go_on},
    {"Shift-Tab stops at the first", "", 10, {ch('a'), sp(scan::shift_tab)}, "a         ", 0, Step::go_on},
    {"typing after Tab inserts there", "", 10, {ch('\t'), ch('x')}, "    x     ", 5, Step::go_on},
    {"Backspace deletes before the cursor", "", 6, {ch('a'), ch('b'), ch('\b')}, "a     ", 1, Step::go_on},
    {"Backspace at the first position does nothing", "AB", 4, {sp(scan::left), ch('\b')}, "    ", 0, Step::go_on},
    {"Del deletes under the cursor", "", 6, {ch('a'), ch('b'), sp(scan::left), sp(scan::del)}, "a     ", 1, Step::go_on},
    {"insert pushes the rest right", "", 5, {ch('a'), ch('c'), sp(scan::left), ch('b')}, "abc  ", 2, Step::go_on},
    {"overwrite replaces", "", 5, {ch('a'), ch('c'), sp(scan::left), sp(scan::ins), ch('b')}, "ab   ", 2, Step::go_on},
    {"Right stops at the last position", "", 3, {sp(scan::right), sp(scan::right), sp(scan::right)}, "   ", 2, Step::go_on},
    {"Ctrl-Backspace blanks the field", "", 5, {ch('a'), ch('b'), ch(127)}, "     ", 0, Step::go_on},
    {"F2 brings the start value back", "OLD", 5, {ch('x'), sp(scan::f2)}, "OLD  ", 0, Step::go_on},
    {"a full field ends entry", "", 3, typed("abc"), "abc", 0, Step::finish},
    {"Enter alone keeps the value", "OLD", 5, {ch('\r')}, "OLD  ", 0, Step::finish},
    {"Ctrl-Enter leaves the start value", "OLD", 5, {ch('x'), ch('\n')}, "OLD  ", 0, Step::finish},
    {"Down leaves with what was typed", "OLD", 5, {ch('x'), sp(scan::down)}, "x    ", 0, Step::finish},
    {"an unknown special key leaves unchanged", "OLD", 5, {ch('x'), sp(30)}, "OLD  ", 0, Step::finish},
    {"a control character is refused", "", 5, {ch('a'), ch(3)}, "a    ", 1, Step::refuse},
    {"F3 is refused", "", 5, {sp(scan::f2 + 1)}, "     ", 0, Step::refuse},
    {"Esc asks for the status line, keeps the value", "OLD", 5, {ch(27)}, "OLD  ", 0, Step::show_status},
    {"F1 asks for help, keeps the value", "OLD", 5, {sp(scan::f1)}, "OLD  ", 0, Step::show_help},
    {"Ins tells the mode changed", "", 5, {sp(scan::ins)}, "     ", 0, Step::mode_switched},
};

// No name generator is given, so the tests are numbered by their place in the table. The text in
// each row's first member is what identifies a failure.
INSTANTIATE_TEST_SUITE_P(Table, FieldEditorKeys, testing::ValuesIn(kEditorCases));

// The result and kept() are separate answers. Ctrl-Enter and PgDn both give 1, but only PgDn keeps
// the text, so the result alone doesn't tell whether the value is to be stored. The unknown key
// gives -1 and keeps nothing.
TEST(FieldEditor, ResultAndKeptAtEachWayOut) {
  struct Case {
    Key key;
    int result;
    bool kept;
  };
  for (const Case& c : {Case{ch('\r'), 0, true}, Case{ch('\n'), 1, false}, Case{sp(scan::pgdn), 1, true},
                        Case{sp(scan::f10), 1, true}, Case{sp(99), -1, false}}) {
    FieldEditor editor("AB", 4);
    // The result is read only once the key has finished entry. A failure here leaves the whole
    // test, not just this pass of the loop.
    ASSERT_EQ(editor.apply(c.key), Step::finish);
    // The casts make the codes print as numbers; a byte-sized type would be streamed as a
    // character.
    EXPECT_EQ(editor.result(), c.result) << int(c.key.code) << "," << int(c.key.scan);
    EXPECT_EQ(editor.kept(), c.kept) << int(c.key.code) << "," << int(c.key.scan);
  }
}

// Inserting is the start setting, and Ins flips it each time, so two presses lead back to it.
TEST(FieldEditor, InsertModeSwitchesBackAndForth) {
  FieldEditor editor("", 4);
  EXPECT_TRUE(editor.inserting());
  editor.apply(sp(scan::ins));
  EXPECT_FALSE(editor.inserting());
  editor.apply(sp(scan::ins));
  EXPECT_TRUE(editor.inserting());
}

}  // namespace
}  // namespace qv::screen
