// The text of the files people save: UTF-8 read character by character,
// Windows-1252 files read as such, UTF-32 told from UTF-16, headers that
// keep their letters in the names, and messages that quote them as written.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "import/return_import.h"
#include "import/series_name.h"
#include "import/text_encoding.h"
#include "model/utf8_text.h"
#include "support/csv_rows.h"

namespace qv::import {
namespace {

using namespace std::string_view_literals;
using testing::csv_of;
using testing::plain;
using testing::refusal_of;
using testing::Rows;
using testing::settings_for;
using testing::ten_years;

TEST(Utf8Text, OnlyWellFormedCharactersAreUtf8) {
  for (std::string_view text : {""sv, "plain"sv, "Ann\xC3\xA9" "e"sv, "\xE2\x82\xAC"sv, "\xF0\x9F\x93\x88"sv,
                                "\xF4\x8F\xBF\xBF"sv, "a\0b"sv})
    EXPECT_TRUE(is_utf8(text)) << text;
  for (std::string_view text : {"Ann\xE9" "e"sv,      // Windows-1252's é
                                "\xC0\xAF"sv,         // an overlong "/"
                                "\xE0\x80\xAF"sv,     // another
                                "\xED\xA0\x80"sv,     // a surrogate
                                "\xF4\x90\x80\x80"sv, // beyond U+10FFFF
                                "\xC3"sv,             // cut short
                                "\xE2\x82"sv, "\x80"sv, "\xFF"sv})
    EXPECT_FALSE(is_utf8(text)) << text;
}

TEST(TextEncoding, Windows1252IsReadByItsOwnTable) {
  // The bytes where it differs from Latin-1, an undefined one, and Latin-1.
  EXPECT_EQ(windows_1252_to_utf8("\x80\x8A\x96\x9F\x81"),
            "\xE2\x82\xAC" "\xC5\xA0" "\xE2\x80\x93" "\xC5\xB8" "\xC2\x81");
  EXPECT_EQ(windows_1252_to_utf8("Ann\xE9" "e;\xDC" "bersee;Wachstum \x80"),
            "Ann\xC3\xA9" "e;\xC3\x9C" "bersee;Wachstum \xE2\x82\xAC");
  EXPECT_EQ(windows_1252_to_utf8("plain"), "plain");
}

TEST(TextEncoding, Utf32IsToldFromUtf16) {
  const std::string utf32le("\xFF\xFE\0\0y\0\0\0", 8), utf32be("\0\0\xFE\xFF\0\0\0y", 8);
  const std::string bare32le("y\0\0\0e\0\0\0a\0\0\0", 12), bare32be("\0\0\0y\0\0\0e", 8);
  for (const std::string& text : {utf32le, utf32be, bare32le, bare32be}) EXPECT_TRUE(is_utf32(text));
  const std::string utf16le("\xFF\xFEy\0e\0", 6), bare16le("y\0e\0a\0r\0", 8);
  for (const std::string& text : {utf16le, bare16le}) {
    EXPECT_FALSE(is_utf32(text));
    EXPECT_TRUE(is_utf16(text));
  }
  EXPECT_EQ(refusal_of(utf32le, settings_for()), "returns.csv: the file is UTF-32: save it as CSV UTF-8");
}

struct NameCase {
  const char* header;
  const char* name;
};

TEST(SeriesNames, AccentedLettersKeepTheirBaseLettersBeforeTheCut) {
  for (const NameCase& c : {NameCase{"\xC3\x9C" "bersee Renten", "UBERS"}, NameCase{"A\xC3\xB1o", "ANO  "},
                            NameCase{"\xC3\x89nergie", "ENERG"}, NameCase{"Stra\xC3\x9F" "e", "STRAS"},
                            NameCase{"\xC5\x92uvre", "OEUVR"}, NameCase{"\xC5\x81\xC3\xB3" "d\xC5\xBA", "LODZ "},
                            NameCase{"Wachstum \xE2\x82\xAC", "WACHS"}, NameCase{"\xE2\x82\xAC Fonds", "FONDS"},
                            NameCase{"\xE2\x88\x92" "0", "0    "}, NameCase{"Bucure\xC8\x99ti", "BUCUR"}})
    EXPECT_EQ(series_name(c.header), c.name) << c.header;
}

// A Windows-1252 file: the header's letters kept, the euro sign in the
// message, the summary says how it was read.
TEST(SeriesNames, AWindows1252FileKeepsItsLettersAndSaysSo) {
  Rows rows = ten_years(plain, "Ann\xE9" "e");
  rows[0].push_back("\xDC" "bersee Renten \x80");
  for (std::size_t r = 1; r < rows.size(); ++r) rows[r].push_back("2");
  const ImportedData data = import_returns(csv_of(rows, ";"), settings_for());
  EXPECT_TRUE(data.read_as_windows_1252);
  EXPECT_EQ(data.label_header, "Ann\xC3\xA9" "e");
  ASSERT_EQ(data.series.size(), 3u);
  EXPECT_EQ(data.series[2].name, "UBERS");
  EXPECT_EQ(data.series[2].header, "\xC3\x9C" "bersee Renten \xE2\x82\xAC");
}

// Messages quote headers and cells with every character as written, but
// control characters, and cut a long one by characters, not bytes.
TEST(Messages, QuoteEveryCharacterAsWritten) {
  Rows twice = ten_years(plain);
  twice[0].insert(twice[0].end(), {"A\xC3\x91O", "ANO"});
  for (std::size_t r = 1; r < twice.size(); ++r) twice[r].insert(twice[r].end(), {"1", "2"});
  EXPECT_EQ(refusal_of(csv_of(twice), settings_for()),
            "returns.csv: columns \"A\xC3\x91O\" and \"ANO\" both become \"ANO\": rename one");

  Rows minus = ten_years(plain);
  minus[0].insert(minus[0].end(), {"\xE2\x88\x92" "0", "0"});
  for (std::size_t r = 1; r < minus.size(); ++r) minus[r].insert(minus[r].end(), {"1", "2"});
  EXPECT_EQ(refusal_of(csv_of(minus), settings_for()),
            "returns.csv: columns \"\xE2\x88\x92" "0\" and \"0\" both become \"0\": rename one");

  Rows cells = ten_years(plain);
  cells[4][1] = "\x1B[31m\xE2\x80\x94";
  EXPECT_EQ(refusal_of(csv_of(cells), settings_for()),
            "returns.csv:5: column \"S&P\": \"[31m\xE2\x80\x94\" is not a number");

  Rows long_cell = ten_years(plain);
  std::string accents;
  for (int k = 0; k < 45; ++k) accents += "\xC3\xA9";
  long_cell[4][1] = accents;
  EXPECT_EQ(refusal_of(csv_of(long_cell), settings_for()),
            "returns.csv:5: column \"S&P\": \"" + accents.substr(0, 80) + "...\" is not a number");
}

}  // namespace
}  // namespace qv::import
