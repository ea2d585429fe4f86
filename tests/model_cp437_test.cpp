/*
 * Checks the code page 437 tables in both directions, code to glyph and typed character to code,
 * and the UTF-8 writer that turns glyphs into bytes. The two directions are not mirror images:
 * several characters may share one code, and some glyphs cannot be typed.
 */
#include "model/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace qv {
namespace {

std::string utf8_of(std::uint8_t code) {
  std::string out;
  cp437::append_glyph(out, code);
  return out;
}

TEST(Cp437, GlyphsOfKnownCodes) {
  struct Case {
    std::uint8_t code;
    const char* utf8;
  } cases[] = {
      {0, " "},          {'A', "A"},        {1, "\u263A"},     {27, "\u2190"},  {127, "\u2302"},
      {0x80, "\u00C7"},  {0x9E, "\u20A7"},  {0xB0, "\u2591"},  {0xC4, "\u2500"}, {0xDB, "\u2588"},
      {0xE1, "\u00DF"},  {0xE6, "\u00B5"},  {0xF9, "\u2219"},  {0xFA, "\u00B7"}, {0xFF, "\u00A0"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_of(c.code), c.utf8) << int(c.code);
}

TEST(Cp437, NoCodeShowsAsAControlCharacter) {
  // Every glyph is printable: a cell never sends a control byte to the terminal.
  for (int code = 0; code < 256; ++code) {
    const char32_t g = cp437::glyph(static_cast<std::uint8_t>(code));
    // The upper bound stops at 0xA0 because code 0xFF draws U+00A0, which must pass.
    EXPECT_TRUE(g >= 0x20 && g != 0x7f && !(g >= 0x80 && g < 0xA0)) << code;
  }
}

TEST(Cp437, UpperHalfRoundTripsAndIsOneToOne) {
  std::set<char32_t> seen;
  // Codes below 128 stay out: code 1 draws U+263A, which from_unicode refuses.
  for (int code = 128; code < 256; ++code) {
    const char32_t g = cp437::glyph(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(seen.insert(g).second) << code;
    EXPECT_EQ(cp437::from_unicode(g), code) << code;
  }
}

TEST(Cp437, TypedCharacters) {
  EXPECT_EQ(cp437::from_unicode(U'a'), 'a');
  EXPECT_EQ(cp437::from_unicode(U'\u03B2'), 0xE1);  // beta, drawn as the sharp s
  EXPECT_EQ(cp437::from_unicode(U'\u03BC'), 0xE6);  // mu, drawn as the micro sign
  EXPECT_FALSE(cp437::from_unicode(U'\u20AC'));     // euro sign
  EXPECT_FALSE(cp437::from_unicode(U'\u263A'));     // the face is code 1 only on screen
  // One past U+10FFFF, the last Unicode code point.
  EXPECT_FALSE(cp437::from_unicode(0x110000));
}

// Each length is tried at its first and last value where these border another length: U+0080
// splits into 00010 and 000000, giving c2 80.
TEST(Cp437, Utf8EncodingAtEachLength) {
  std::string out;
  cp437::append_utf8(out, U'\u007F');
  cp437::append_utf8(out, U'\u0080');
  cp437::append_utf8(out, U'\u07FF');
  cp437::append_utf8(out, U'\u0800');
  cp437::append_utf8(out, U'\uFFFF');
  cp437::append_utf8(out, U'\U00010000');
  EXPECT_EQ(out, "\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80");
}

}  // namespace
}  // namespace qv
