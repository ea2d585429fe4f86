#include "import/label_header.h"

#include <string>

#include "import/blanks.h"

namespace qv::import {

namespace {

// The words, in lower case as UTF-8: English, German, French, Spanish,
// Portuguese, Italian and Dutch, accented and as typed without accents.
constexpr std::string_view kLabelWords[] = {
    "date",    "period",  "year",     "month", "day",     "time",           "datum",
    "jahr",    "monat",   "tag",      "zeit",  "periode", "zeitraum",       "ann\xC3\xA9" "e",
    "annee",   "mois",    "jour",     "p\xC3\xA9riode",   "fecha", "a\xC3\xB1o", "ano",
    "mes",     "d\xC3\xAD" "a",       "dia",   "data",    "anno",           "mese",
    "giorno",  "periodo", "per\xC3\xAD" "odo",  "jaar",   "maand", "dag",   "m\xC3\xAA" "s"};

// Lower case for ASCII letters and for the capitals of Latin-1 written as
// UTF-8 (C3 80 to C3 9E but for the multiplication sign), as "É" in "ANNÉE".
std::string lower_case(std::string_view text) {
  std::string lower(text);
  for (std::size_t i = 0; i < lower.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(lower[i]);
    if (c >= 'A' && c <= 'Z') {
      lower[i] = static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xC3 && i + 1 < lower.size()) {
      const unsigned char next = static_cast<unsigned char>(lower[i + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97) lower[i + 1] = static_cast<char>(next + 0x20);
      ++i;
    }
  }
  return lower;
}

}  // namespace

bool is_label_header(std::string_view header) {
  const std::string word = lower_case(without_blanks(header));
  if (word.empty()) return true;
  for (std::string_view label_word : kLabelWords)
    if (word == label_word) return true;
  return false;
}

}  // namespace qv::import
