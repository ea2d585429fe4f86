// Program texts made safe for the page: the characters that mean something
// to HTML become references, code page 437 becomes UTF-8, and plain text
// stays as it is, whatever mix of them a text holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "report/html_text.h"
#include "model/cp437.h"

namespace qv::report {
namespace {

using namespace std::string_literals;

// One byte at a time, the plainest way: the reference the page's escaping
// must agree with.
std::string escaped_byte_by_byte(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto code = static_cast<std::uint8_t>(c);
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else if (c == '\'') out += "&#39;";
    else if (code >= 0x20 && code < 0x7F) out += c;
    else cp437::append_utf8(out, cp437::glyph(code));
  }
  return out;
}

TEST(HtmlText, EscapesWhatHtmlReadsAndShowsCodePage437AsItsGlyphs) {
  struct Case {
    std::string bytes;
    std::string html;
  };
  const Case cases[] = {
      {"", ""},
      {"SMALL GOVT  CORP", "SMALL GOVT  CORP"},
      {"O'K", "O&#39;K"},
      {"'", "&#39;"},
      {"A&B<C>D\"E'F", "A&amp;B&lt;C&gt;D&quot;E&#39;F"},
      {"&amp;", "&amp;amp;"},
      {"<<>>", "&lt;&lt;&gt;&gt;"},
      // Code 0 is a blank cell; 1 a face, 127 a house, then a box corner,
      // e-acute and the last code, a no-break space.
      {"\0\x01~\x7F"s, " \u263A~\u2302"},
      {"\xC9\x82\xFF", "\u2554\u00E9\u00A0"},
      {"x\ty\r\n", "x\u25CBy\u266A\u25D9"},
  };
  for (const Case& c : cases) EXPECT_EQ(html_text(c.bytes), c.html) << c.bytes;
}

TEST(HtmlText, AgreesWithEscapingByteByByteOnAnyBytes) {
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> length(0, 200);
  std::uniform_int_distribution<int> any_byte(0, 255);
  std::uniform_int_distribution<int> printable(0x20, 0x7E);
  std::uniform_int_distribution<int> kind(0, 3);
  for (int i = 0; i < 20000; ++i) {
    // Mostly printable text, as screens are, with other bytes among it.
    std::string bytes(static_cast<std::size_t>(length(random)), ' ');
    for (char& c : bytes) c = static_cast<char>(kind(random) == 0 ? any_byte(random) : printable(random));
    ASSERT_EQ(html_text(bytes), escaped_byte_by_byte(bytes)) << i;
    std::string appended = "<pre>";
    append_html_text(appended, bytes);
    ASSERT_EQ(appended, "<pre>" + escaped_byte_by_byte(bytes)) << i;
  }
}

TEST(HtmlText, FieldLosesItsTrailingBlanksOnly) {
  EXPECT_EQ(html_field("O'K  "), "O&#39;K");
  EXPECT_EQ(html_field(" A B "), " A B");
  EXPECT_EQ(html_field("     "), "");
}

}  // namespace
}  // namespace qv::report
