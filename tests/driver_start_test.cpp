// The run from the splash screen to the investment names, driven in-process.
#include <gtest/gtest.h>

#include <vector>

#include "model/exit_status.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/screen_text.h"

namespace qv::testing {
namespace {

// A return data file holding a record for each of `names` (5 characters).
std::string return_data(const std::vector<std::string>& names) {
  // The count on the first line is taken from the list, so the two always agree. For {"ALPHA"} the
  // file is "1|", then "ALPHA|1|2|3|4|5|6|7|8|9|10|0|". Every record has the same figures, since
  // these tests are concerned with names alone.
  std::string file = std::to_string(names.size()) + "|\r\n";
  for (const std::string& name : names) file += name + "|1|2|3|4|5|6|7|8|9|10|0|\r\n";
  return file;
}

// Text of `width` characters at column x (1-based) of a screen line.
std::string cut(const std::string& line, int x, int width) {
  // Columns count from 1 as on the screen, strings from 0. Column 10 with width 5 takes the
  // characters at 9 to 13.
  return line.substr(static_cast<std::size_t>(x - 1), static_cast<std::size_t>(width));
}

// No key is queued, so the first snapshot is the screen at the program's first wait. In all these
// tests a snapshot's index comes first and the line number second, and find gives the index of the
// first snapshot showing a text, or -1.
TEST(DriverStart, SplashAndCodePromptStandWhereTheyBelong) {
  ScratchDir dir;
  ProgramRun r;
  r.run();
  ASSERT_GE(r.keys.snapshots.size(), 1u);
  EXPECT_EQ(cut(r.line(0, 8), 23, 12), "QUORVANT 3.1");
  EXPECT_EQ(cut(r.line(0, 15), 18, 39), "Orvellan Financial Services Corporation");
  EXPECT_EQ(cut(r.line(0, 22), 10, 16), "CLIENT FILE CODE");
  // The code field is four cells in reverse video from column 30.
  for (int x = 30; x < 34; ++x) EXPECT_EQ(r.at(0).at(x, 22).attr, screen::reverse);
  // The cell just right of the field is back in the normal attribute, which fixes the field's
  // width at four.
  EXPECT_EQ(r.at(0).at(34, 22).attr, screen::console);
  // Nothing of the toolkit on line 1.
  EXPECT_EQ(r.line(0, 1), std::string(80, ' '));
}

TEST(DriverStart, SignOnShowsOnLine25ThenGoes) {
  ScratchDir dir;
  ProgramRun r;
  r.run();
  ASSERT_EQ(r.keys.held.size(), 1u);
  EXPECT_EQ(cut(r.keys.held[0].line_text(25), 41, 39), "             Orvellan Financial Systems");
  EXPECT_EQ(r.keys.beeps, 1);
  EXPECT_EQ(r.line(0, 25), std::string(80, ' '));
}

struct TitleCase {
  const char* code;
  const char* rule;
};

class DriverTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(DriverTitle, ShowsTheKindOfRun) {
  ScratchDir dir;
  ProgramRun r;
  // A code of four letters ends its field by itself, so the Enter is then left over for the count
  // field. That does no harm here, as the test looks at the first screen with the count question.
  r.keys.type(GetParam().code).enter();
  r.run();
  const int i = r.find("NUMBER OF INVESTMENTS ? ");
  // A missing text gives -1, which must not be used as a snapshot index; hence the ASSERT before
  // the lines are read.
  ASSERT_GE(i, 0);
  EXPECT_EQ(cut(r.line(i, 2), 26, 27), "ORVELLAN FINANCIAL SERVICES");
  EXPECT_EQ(cut(r.line(i, 3), 25, 8), "QUORVANT");
  EXPECT_EQ(cut(r.line(i, 4), 22, 36), GetParam().rule);
  EXPECT_EQ(cut(r.line(i, 6), 1, 24), "NUMBER OF INVESTMENTS ? ");
}

// STA shows that the code must match in full, and stat that its case does not matter. The index in
// the test name keeps the two spellings apart.
INSTANTIATE_TEST_SUITE_P(Codes, DriverTitle,
                         ::testing::Values(TitleCase{"stat", "------RUNNING STATISTICS ONLY-------"},
                                           TitleCase{"STAT", "------RUNNING STATISTICS ONLY-------"},
                                           TitleCase{"STA", "------------------------------------"},
                                           TitleCase{"AB", "------------------------------------"}),
                         [](const auto& info) { return std::to_string(info.index) + "_" + info.param.code; });

TEST(DriverStart, ExistingNamesFileAsksAndRestartClearsTheCode) {
  ScratchDir dir;
  // The names file is called after the code in upper case, filled with blanks to four characters,
  // then a 1. Typing "ab" therefore finds "AB  1".
  dir.write("AB  1", "AB   FILE \r\n");
  ProgramRun r;
  r.keys.type("ab").enter().type("r");  // re-start
  r.keys.type("ab").enter().type("P");  // proceed
  r.run();
  const int asked = r.find("FILE EXISTS - P)ROCEED or R)E-START ?");
  ASSERT_GE(asked, 0);
  EXPECT_EQ(cut(r.line(asked, 24), 20, 37), "FILE EXISTS - P)ROCEED or R)E-START ?");
  // After R the code field is empty again and the question is gone.
  const screen::ScreenModel& again = r.at(asked + 1);
  // Position 29 is column 30, where the code field starts.
  EXPECT_EQ(again.line_text(22).substr(29, 4), "    ");
  EXPECT_EQ(again.line_text(24), std::string(80, ' '));
  EXPECT_GE(r.find("NUMBER OF INVESTMENTS ? ", asked + 1), 0);
}

TEST(DriverStart, DownAtTheExistingFileQuestionIsOneKeyThatRestarts) {
  ScratchDir dir;
  dir.write("AB  1", "AB   FILE \r\n");
  ProgramRun r;
  // Down's second code is the letter P: it must not answer the question
  // asked after the restart.
  r.keys.type("ab").enter().key(screen::Key::sp(screen::scan::down));
  r.keys.type("ab").enter().type("r");
  // XY has no names file, so this last code leads past the question to the title and gives the run
  // a visible end.
  r.keys.type("XY").enter();
  r.run();
  const int first = r.find("FILE EXISTS - P)ROCEED or R)E-START ?");
  ASSERT_GE(first, 0);
  EXPECT_EQ(r.line(first + 1, 22).substr(29, 4), "    ") << "Down restarts";
  const int second = r.find("FILE EXISTS - P)ROCEED or R)E-START ?", first + 1);
  ASSERT_GE(second, 0) << "the question is asked again after the restart";
  // The field keeps the code as typed, in lower case, although the file is looked up in upper
  // case.
  EXPECT_EQ(r.line(second, 22).substr(29, 4), "ab  ");
  EXPECT_EQ(r.line(second + 1, 22).substr(29, 4), "    ") << "r restarts: the question waited for it";
  EXPECT_GE(r.find("NUMBER OF INVESTMENTS ? ", second + 1), 0);
}

TEST(DriverStart, NoNamesFileGoesStraightToTheTitle) {
  ScratchDir dir;
  ProgramRun r;
  r.keys.type("XY").enter();
  r.run();
  EXPECT_EQ(r.find("FILE EXISTS"), -1);
  EXPECT_GE(r.find("NUMBER OF INVESTMENTS ? "), 0);
}

// The code becomes part of a file name, so a slash in it would point into another folder. The
// second code, ok, proves that the prompt still works after a refusal.
TEST(DriverStart, CodeThatWouldLeaveTheFolderIsRefused) {
  ScratchDir dir;
  ProgramRun r;
  r.keys.type("a/b").enter().type("ok").enter();
  r.run();
  const int refused = r.find("CODE MAY NOT HOLD /, \\ OR A CONTROL KEY - RE-ENTER");
  ASSERT_GE(refused, 0);
  // The field is already empty on the same screen that shows the refusal, so the next code does
  // not mix with the old one.
  EXPECT_EQ(r.line(refused, 22).substr(29, 4), "    ");
  EXPECT_GE(r.find("NUMBER OF INVESTMENTS ? ", refused), 0);
}

TEST(DriverStart, BlankCodeIsRefusedWhereTheUnsafeCodeMessageStands) {
  // Each entry ends the code field blank by another route: Enter, blanks and Enter, a full field,
  // or Ctrl-Enter.
  struct Blank {
    const char* name;
    std::vector<screen::Key> keys;
  };
  const screen::Key enter = screen::Key::ch(screen::chars::enter);
  const Blank blanks[] = {
      {"Enter on the empty field", {enter}},
      {"blanks typed", {screen::Key::ch(' '), screen::Key::ch(' '), enter}},
      {"four blanks fill the field", {screen::Key::ch(' '), screen::Key::ch(' '), screen::Key::ch(' '), screen::Key::ch(' ')}},
      {"Ctrl-Enter keeps the empty code", {screen::Key::ch(screen::chars::ctrl_enter)}},
  };
  for (const Blank& blank : blanks) {
    ScratchDir dir;
    // If a blank code were let through, this file would match it and the FILE EXISTS question
    // would appear; the check for that text below relies on the file being here.
    dir.write("    1", "     FILE \r\n");  // what a blank code would name
    ProgramRun r;
    for (screen::Key k : blank.keys) r.keys.key(k);
    // The valid code after the refusal lets the test see that the message is gone once a code is
    // taken.
    r.keys.type("ok").enter();
    r.run();
    const int refused = r.find("CODE MAY NOT BE BLANK - RE-ENTER");
    ASSERT_GE(refused, 0) << blank.name;
    EXPECT_EQ(cut(r.line(refused, 24), 20, 32), "CODE MAY NOT BE BLANK - RE-ENTER") << blank.name;
    EXPECT_EQ(r.find("FILE EXISTS"), -1) << blank.name;
    const int title = r.find("NUMBER OF INVESTMENTS ? ", refused);
    ASSERT_GE(title, 0) << blank.name;
    EXPECT_EQ(r.line(title, 24), std::string(80, ' ')) << blank.name;
  }
}

TEST(DriverStart, RefusalMessageGoesWhenTheNextCodeIsAccepted) {
  ScratchDir dir;
  ProgramRun r;
  // Three refusals in a row: blank, unsafe, blank. Each search below starts from the screen found
  // before it, so the second blank message is not mistaken for the first.
  r.keys.enter().type("a/b").enter().enter();
  r.keys.type("XY").enter();
  r.run();
  const int blank = r.find("CODE MAY NOT BE BLANK - RE-ENTER");
  const int unsafe = r.find("CODE MAY NOT HOLD /, \\ OR A CONTROL KEY - RE-ENTER", blank);
  const int blank_again = r.find("CODE MAY NOT BE BLANK - RE-ENTER", unsafe);
  ASSERT_GE(blank, 0);
  ASSERT_GT(unsafe, blank);
  ASSERT_GT(blank_again, unsafe);
  // The shorter message stands alone: the longer one was cleared first.
  EXPECT_EQ(cut(r.line(blank_again, 24), 19, 51), " CODE MAY NOT BE BLANK - RE-ENTER" + std::string(18, ' '));
}

// A code of four characters fills its field, which ends by itself.
void type_code(ProgramRun& r, const std::string& code) {
  r.keys.type(code);
  // An Enter after a full code would reach the count field and be refused there as an empty count,
  // spoiling the case under test.
  if (code.size() < 4) r.keys.enter();
}

struct CountCase {
  const char* code;
  const char* typed;
  const char* message;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.code << " " << c.typed; }

class DriverCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(DriverCount, RefusedCountShowsItsMessageUntilAKey) {
  ScratchDir dir;
  // One record is enough, but the file must exist: without it the run ends before the name heading
  // this test looks for last.
  dir.write("DATAZ", return_data({"ALPHA"}));
  ProgramRun r;
  type_code(r, GetParam().code);
  // Works for both widths of input. After "1" the Enter ends the field and the blank clears the
  // message. After "10" the full field has ended already, so the Enter clears the message and the
  // blank becomes part of the next count, " 2", which is accepted.
  r.keys.type(GetParam().typed).enter().type(" ");
  r.keys.type("2");  // the field is two wide: "2" and Enter below
  r.keys.enter();
  r.run();
  const int shown = r.find(GetParam().message);
  ASSERT_GE(shown, 0) << GetParam().typed;
  EXPECT_EQ(cut(r.line(shown, 8), 5, static_cast<int>(std::string(GetParam().message).size())),
            GetParam().message);
  // After the key the message is gone and the field shows empty.
  const screen::ScreenModel& again = r.at(shown + 1);
  EXPECT_EQ(again.line_text(8), std::string(80, ' '));
  // Columns 25 and 26, the two cells of the count field right after the question.
  EXPECT_EQ(again.line_text(6).substr(24, 2), "  ");
  EXPECT_GE(r.find("NAME OF INVESTMENT", shown), 0);
}

// The upper limit depends on the code: 9 for a plan, 10 for STAT, each with its own message. The
// tests are named by index because inputs such as "-3" or " +" cannot stand in a test name.
INSTANTIATE_TEST_SUITE_P(
    Counts, DriverCount,
    ::testing::Values(CountCase{"AB", "1", "MUST BE GREATER THAN 1 - PLEASE RE-ENTER"},
                      CountCase{"AB", "0", "MUST BE GREATER THAN 1 - PLEASE RE-ENTER"},
                      CountCase{"AB", "", "MUST BE GREATER THAN 1 - PLEASE RE-ENTER"},
                      // Anything but blanks and digits is no count at all.
                      CountCase{"AB", "x", "NOT A NUMBER - PLEASE RE-ENTER"},
                      CountCase{"AB", "2x", "NOT A NUMBER - PLEASE RE-ENTER"},
                      CountCase{"AB", "-3", "NOT A NUMBER - PLEASE RE-ENTER"},
                      CountCase{"AB", " +", "NOT A NUMBER - PLEASE RE-ENTER"},
                      CountCase{"STAT", "1.", "NOT A NUMBER - PLEASE RE-ENTER"},
                      CountCase{"STAT", "1", "MUST BE GREATER THAN 1 - PLEASE RE-ENTER"},
                      // Ten periods of returns cannot separate ten investments in a plan.
                      CountCase{"AB", "10", "AT MOST 9 IN A PLAN - PLEASE RE-ENTER"},
                      CountCase{"AB", "11", "AT MOST 9 IN A PLAN - PLEASE RE-ENTER"},
                      CountCase{"AB", "99", "AT MOST 9 IN A PLAN - PLEASE RE-ENTER"},
                      CountCase{"STAT", "11", "MUST BE 10 OR LESS - PLEASE RE-ENTER"},
                      CountCase{"STAT", "99", "MUST BE 10 OR LESS - PLEASE RE-ENTER"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

struct AcceptedCount {
  const char* code;
  const char* typed;
};

void PrintTo(const AcceptedCount& c, std::ostream* os) { *os << c.code << " " << c.typed; }

// The counterpart of the refusals: the smallest and the largest count each kind of run takes.
class DriverCountAccepted : public ::testing::TestWithParam<AcceptedCount> {};

TEST_P(DriverCountAccepted, GoesOnToTheNames) {
  ScratchDir dir;
  dir.write("DATAZ", return_data({"ALPHA"}));
  ProgramRun r;
  type_code(r, GetParam().code);
  r.keys.type(GetParam().typed).enter();
  r.run();
  // This fragment is common to the messages for too low and too high a count, and also to the one
  // for a missing DATAZ.
  EXPECT_EQ(r.find("MUST BE"), -1);
  EXPECT_EQ(r.find("AT MOST"), -1);
  EXPECT_GE(r.find("NAME OF INVESTMENT"), 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, DriverCountAccepted,
                         ::testing::Values(AcceptedCount{"AB", "2"}, AcceptedCount{"AB", "9"},
                                           AcceptedCount{"STAT", "2"}, AcceptedCount{"STAT", "10"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(DriverNames, FieldsStandOnRowsBelowTheHeading) {
  ScratchDir dir;
  dir.write("DATAZ", return_data({"GOV  ", "CORP ", "CPI  "}));
  ProgramRun r;
  r.keys.type("AB").enter().type("3").enter().type("gov").enter().type("corp").enter().type("cpi").enter();
  r.run();
  const int asked = r.find("Any changes (y/n)?");
  ASSERT_GE(asked, 0);
  EXPECT_EQ(cut(r.line(asked, 8), 5, 18), "NAME OF INVESTMENT");
  EXPECT_EQ(cut(r.line(asked, 9), 10, 5), "gov  ");
  EXPECT_EQ(cut(r.line(asked, 10), 10, 5), "corp ");
  EXPECT_EQ(cut(r.line(asked, 11), 10, 5), "cpi  ");
  EXPECT_EQ(cut(r.line(asked, 23), 1, 18), "Any changes (y/n)?");
}

TEST(DriverNames, AnotherPassStartsFromTheStoredNamesNotTheTypedOnes) {
  ScratchDir dir;
  // A names file from an earlier run supplies the stored names and count.
  dir.write("AB  1", "AB   FILE \r\nOLD1 |OLD2 |||||||||2|");
  dir.write("DATAZ", return_data({"OLD1 ", "OLD2 ", "NEW1 ", "NEW2 "}));
  ProgramRun r;
  // The second Enter is given at the count field and keeps the 2 that the names file supplied.
  r.keys.type("AB").enter().type("p").enter();  // proceed, keep the count 2
  // Y asks for another pass. The typed names exist in the return data, so they are accepted and
  // the pass really does end before the next one begins.
  r.keys.type("new1").enter().type("new2").enter().type("Y").enter();
  r.run();
  const int first = r.find("NAME OF INVESTMENT");
  ASSERT_GE(first, 0);
  EXPECT_EQ(cut(r.line(first, 6), 25, 2), "2 ");
  EXPECT_EQ(cut(r.line(first, 9), 10, 5), "OLD1 ");
  // The screen after the question is the first of the new pass. A question never found gives -1 +
  // 1 = 0, which the next line catches.
  const int second_pass = r.find("Any changes (y/n)?") + 1;
  ASSERT_GT(second_pass, 0);
  ASSERT_LT(second_pass, static_cast<int>(r.keys.snapshots.size()));
  // Had the typed names replaced the stored ones, NEW1 or new1 would stand here.
  EXPECT_EQ(cut(r.line(second_pass, 9), 10, 5), "OLD1 ");
  // Enter keeps the stored name; the next field shows its stored name too.
  ASSERT_LT(second_pass + 1, static_cast<int>(r.keys.snapshots.size()));
  EXPECT_EQ(cut(r.line(second_pass + 1, 9), 10, 5), "OLD1 ");
  EXPECT_EQ(cut(r.line(second_pass + 1, 10), 10, 5), "OLD2 ");
}

// The bar separates the fields in the names file and in DATAZ, so a name holding one would be read
// back as two.
TEST(DriverNames, NameHoldingABarIsAskedAgain) {
  ScratchDir dir;
  dir.write("DATAZ", return_data({"AB   ", "CD   "}));
  ProgramRun r;
  r.keys.type("AB").enter().type("2").enter().type("a|b").enter().type("ab").enter().type("cd").enter();
  r.run();
  const int refused = r.find("A NAME MAY NOT HOLD | - PLEASE RE-ENTER");
  ASSERT_GE(refused, 0);
  EXPECT_EQ(cut(r.line(refused, 9), 10, 5), "     ");
  const int asked = r.find("Any changes (y/n)?", refused);
  ASSERT_GE(asked, 0);
  EXPECT_EQ(cut(r.line(asked, 9), 10, 5), "ab   ");
  EXPECT_EQ(r.line(asked, 24), std::string(80, ' '));
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

// The first code, STAT, is typed and then given up at the existing-file question. Anything
// remembered from it would put the statistics rule on the title of the run for AB.
TEST(DriverStart, OnlyTheCodeFinallyAcceptedDecidesTheKindOfRun) {
  ScratchDir dir;
  dir.write("STAT1", "STAT FILE \r\n");
  ProgramRun r;
  r.keys.type("STAT").type("r");  // a full field ends by itself; then re-start
  r.keys.type("AB").enter();
  r.run();
  const int title = r.find("NUMBER OF INVESTMENTS ? ");
  ASSERT_GE(title, 0);
  EXPECT_EQ(cut(r.line(title, 4), 22, 36), std::string(36, '-'));
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

TEST(DriverNames, NameNotInTheReturnDataIsRefusedAtItsFieldAndAskedAgain) {
  ScratchDir dir;
  dir.write("DATAZ", return_data({"ALPHA", "BRAVO"}));
  ProgramRun r;
  r.keys.type("AB").enter().type("2").enter();
  r.keys.type("zulu").enter().type("alpha");  // a full field ends by itself
  // Five letters fill a name field, so no Enter follows; one would go to the next prompt.
  r.keys.type("bravo");
  r.run();
  const int refused = r.find("NOT IN DATAZ - PLEASE RE-ENTER");
  ASSERT_GE(refused, 0);
  EXPECT_EQ(cut(r.line(refused, 24), 10, 30), "NOT IN DATAZ - PLEASE RE-ENTER");
  EXPECT_EQ(cut(r.line(refused, 9), 10, 5), "     ") << "the first field is asked again";
  // The cursor is back on the first name's line, so the refusal did not move on to the second
  // field.
  EXPECT_EQ(r.at(refused).cursor_y, 9);
  const int asked = r.find("Any changes (y/n)?", refused);
  ASSERT_GE(asked, 0);
  EXPECT_EQ(cut(r.line(asked, 9), 10, 5), "alpha");
  EXPECT_EQ(cut(r.line(asked, 10), 10, 5), "bravo");
  EXPECT_EQ(r.line(asked, 24), std::string(80, ' ')) << "the message goes once a name is taken";
}

TEST(DriverNames, AStoredNameTheReturnDataNoLongerHoldsIsRefused) {
  ScratchDir dir;
  dir.write("AB  1", "AB   FILE \r\nGONE |BRAVO|||||||||2|");
  dir.write("DATAZ", return_data({"ALPHA", "BRAVO"}));
  ProgramRun r;
  r.keys.type("AB").enter().type("p").enter();  // proceed, keep the count 2
  // A stored name kept with Enter is checked like a typed one: GONE is in the names file but not
  // in DATAZ, and is refused.
  r.keys.enter();                                // keep the stored GONE
  // ALPHA fills the field and ends it, so the Enter belongs to the second field.
  r.keys.type("ALPHA").enter();                  // keep the stored BRAVO
  r.run();
  const int refused = r.find("NOT IN DATAZ - PLEASE RE-ENTER");
  ASSERT_GE(refused, 0);
  // With a stored name the field falls back to that name after a refusal; without one, as in the
  // tests above, it is empty.
  EXPECT_EQ(cut(r.line(refused, 9), 10, 5), "GONE ") << "asked again from the stored name";
  EXPECT_GE(r.find("Any changes (y/n)?", refused), 0);
}

TEST(DriverNames, ARefusalMessageReplacesTheOneBefore) {
  ScratchDir dir;
  dir.write("DATAZ", return_data({"ALPHA", "BRAVO"}));
  ProgramRun r;
  // The same field is refused twice for different reasons, first for the bar and then for a name
  // DATAZ lacks.
  r.keys.type("AB").enter().type("2").enter().type("a|b").enter().type("zulu").enter();
  r.run();
  const int refused = r.find("NOT IN DATAZ - PLEASE RE-ENTER");
  ASSERT_GE(refused, 0);
  // The earlier message is 39 characters long and this one 30. The 15 blanks after it cover the 9
  // that would otherwise still show.
  EXPECT_EQ(cut(r.line(refused, 24), 10, 45), "NOT IN DATAZ - PLEASE RE-ENTER" + std::string(15, ' '));
}

TEST(DriverNames, ReturnDataIsReadBeforeAnyNameIsTyped) {
  ScratchDir dir;  // no DATAZ
  ProgramRun r;
  // The count is accepted and the missing file is noticed straight after it. The "x" answers the
  // message, not a name field, and an empty queue at the end proves that it was used.
  r.keys.type("AB").enter().type("3").enter().type("x");
  r.run();
  EXPECT_EQ(r.status, kStatusNoReturnData);
  EXPECT_EQ(r.keys.pending(), 0u) << "one key after the message";
  EXPECT_EQ(r.find("NAME OF INVESTMENT"), -1);
  const int shown = r.find("DATAZ FILE MUST BE ON DEFAULT DRIVE !");
  ASSERT_GE(shown, 0);
  EXPECT_EQ(cut(r.line(shown, 11), 22, 37), "DATAZ FILE MUST BE ON DEFAULT DRIVE !");
  EXPECT_EQ(testing::screen_text(r.keys.final_screen), testing::screen_text(screen::ScreenModel())) << "the orderly exit";
  // The run stops before any names file is written, so the next run with this code does not meet
  // the FILE EXISTS question.
  EXPECT_FALSE(dir.exists("AB  1"));
}

TEST(DriverNames, F1AtANameFieldListsTheNamesTheReturnDataHolds) {
  ScratchDir dir;
  dir.write("DATAZ", return_data({"S&P  ", "TBL  ", "GOVT ", "CORP ", "small"}));
  ProgramRun r;
  r.keys.type("AB").enter();
  // The blank after F1 only closes the help window. If it were typed into the field as well, " 2"
  // would fill it and the Enter would go to the first name.
  r.keys.key(screen::Key::sp(screen::scan::f1)).type(" ").type("2").enter();  // help at the count field
  r.keys.key(screen::Key::sp(screen::scan::f1)).type(" ").type("govt").enter().type("corp").enter();
  r.run();
  const int count_help = r.find("Field entry help");
  ASSERT_GE(count_help, 0);
  EXPECT_EQ(testing::screen_text(r.at(count_help)).find("Names in DATAZ"), std::string::npos) << "only a name field lists them";
  const int name_help = r.find("Names in DATAZ:");
  ASSERT_GT(name_help, count_help);
  const std::string screen = testing::screen_text(r.at(name_help));
  // Each name takes five characters and two blanks follow it before the next. The inside of the
  // window is 60 wide: 28 up to the end of CORP and 32 blanks, which leave no room for a fifth
  // name.
  EXPECT_NE(screen.find("|  S&P    TBL    GOVT   CORP " + std::string(32, ' ') + "|"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("small"), std::string::npos) << "a lower-case record can never be typed";
  // The window goes when a key is pressed, and the name fields are as before.
  const screen::ScreenModel& after = r.at(name_help + 1);
  EXPECT_EQ(testing::screen_text(after).find("Names in DATAZ"), std::string::npos);
  EXPECT_EQ(cut(after.line_text(8), 5, 18), "NAME OF INVESTMENT");
  EXPECT_GE(r.find("Any changes (y/n)?"), 0);
}

}  // namespace
}  // namespace qv::testing
