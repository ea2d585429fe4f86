// Field splitting, the string helpers, the client file names and the header.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "clientfiles/client_file_names.h"
#include "clientfiles/client_files.h"
#include "model/fields.h"

#include "support/escaped.h"

namespace qv::clientfiles {
namespace {

using qv::testing::escaped;

// Checks the small text helpers that client files are built on: picking fields out of "|" records,
// joining and copying strings, and turning a client code into file names and a header line. Tables
// drive the field and code checks, and single tests cover the rest. Blanks matter throughout,
// because a code shorter than four characters is filled with them and they stay in both names and
// header.
struct FieldCase {
  const char* record;
  int field;
  const char* expected;
};

// Escaped because a record may hold a line end, which would break up the test listing.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << "\"" << escaped(c.record) << "\" field " << c.field; }

class StrfldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(StrfldTest, GivesTheNumberedField) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(strfld(c.record, c.field), c.expected) << "record \"" << c.record << "\" field " << c.field;
}

// Fields count from 1, and adjacent separators enclose an empty field: "A||B|" has B as field 3,
// not 2. An empty field and one that does not exist both give "", so the result cannot tell them
// apart.
INSTANTIATE_TEST_SUITE_P(Records, StrfldTest,
                         ::testing::Values(FieldCase{"A    |B    |", 2, "B    "},  // blank-filled names
                                           FieldCase{"A    |B    |", 3, ""},       // beyond the last field
                                           FieldCase{"A||B|", 1, "A"},
                                           FieldCase{"A||B|", 2, ""},  // two separators in a row
                                           FieldCase{"A||B|", 3, "B"},
                                           FieldCase{"|A|", 1, ""},  // separator starts the record
                                           FieldCase{"|A|", 2, "A"},
                                           FieldCase{"3\n", 1, "3\n"},  // a line end is no separator
                                           FieldCase{"A|B", 2, "B"},    // last field without "|"
                                           FieldCase{"", 1, ""},
                                           FieldCase{"A|B|", 0, ""},  // field numbers below 1
                                           FieldCase{"A|B|", -3, ""}));

TEST(Appndstr, AppendsTheFirstArgumentToTheSecond) {
  std::string target = "AB  ";
  // The source comes first and the target second, the reverse of strcat.
  appndstr("1", target);
  EXPECT_EQ(target, "AB  1");
}

TEST(Strup, ChangesOnlyTheLettersAToZ) {
  // The backquote and "{" are the neighbours of a and z in ASCII, so they catch a range that is
  // off by one. The byte \xe9 is negative where char is signed and must pass through unchanged.
  char text[] = "abz{`AZ09 |\xe9";
  strup(text);
  EXPECT_STREQ(text, "ABZ{`AZ09 |\xe9");
}

TEST(CopyBounded, NeverWritesPastTheTarget) {
  char target[6];
  // Filling the array leaves no zero byte in it, so the terminator found later must come from the
  // copy: six bytes hold "ABCDE" and its end.
  std::memset(target, 'X', sizeof target);
  copy_bounded(target, "ABCDEFGHIJ");
  EXPECT_STREQ(target, "ABCDE");
  copy_bounded(target, "AB");
  EXPECT_STREQ(target, "AB");
}

TEST(Filenam, UpperCasesTheCodeAndKeepsItsBlanksInTheNames) {
  // Must be a writable array, as filenam changes the code in place as well as filling the names.
  char namee[5] = "ab  ";
  ClientFileNames names;
  filenam(namee, names);
  EXPECT_STREQ(namee, "AB  ");
  EXPECT_STREQ(names.vfile1, "AB  1");
  EXPECT_STREQ(names.vfile2, "AB  2");
  EXPECT_STREQ(names.vfile3, "AB  3");
  EXPECT_STREQ(names.vfile4, "AB  4");
  EXPECT_STREQ(names.vfile5, "AB  5");
}

TEST(Filenam, AFourCharacterCodeGivesNamesWithoutBlanks) {
  char namee[5] = "abcd";
  ClientFileNames names;
  filenam(namee, names);
  EXPECT_STREQ(names.vfile1, "ABCD1");
  EXPECT_STREQ(names.vfile4, "ABCD4");
  EXPECT_STREQ(names.vfile5, "ABCD5");
}

struct CodeCase {
  const char* code;
  bool safe;
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << "\"" << escaped(c.code) << "\""; }

class CodeSafetyTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CodeSafetyTest, RefusesPathSeparatorsAndControlCharacters) {
  EXPECT_EQ(code_is_safe_file_name(GetParam().code), GetParam().safe) << "code \"" << GetParam().code << "\"";
}

// The code's own characters decide, blanks included. DEL (\x7f) is refused along with the control
// characters below the blank, and the backslash along with the slash.
INSTANTIATE_TEST_SUITE_P(Codes, CodeSafetyTest,
                         ::testing::Values(CodeCase{"AB  ", true}, CodeCase{"A B ", true}, CodeCase{"ABCD", true},
                                           CodeCase{"..  ", true},  // a plain name in the current folder
                                           CodeCase{"A/B ", false}, CodeCase{"/   ", false},
                                           CodeCase{"A\\B ", false}, CodeCase{"A\tB ", false},
                                           CodeCase{"AB\n ", false}, CodeCase{"AB\x7f ", false}));

TEST(Header, IsTheCodeWithItsBlanksThenFile) {
  // Three blanks stand before FILE: two fill the code and one separates. The line ends in a plain
  // "\n", which the atomic writer turns into CR LF.
  EXPECT_EQ(header("AB  "), "AB   FILE \n");
  EXPECT_EQ(header("ABCD"), "ABCD FILE \n");
}

}  // namespace
}  // namespace qv::clientfiles
