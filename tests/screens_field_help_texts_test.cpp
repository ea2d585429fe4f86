// F1's lines for each field: there for every field, within the help
// window's room, and saying the field's unit, range and what Enter does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/field_help_texts.h"

namespace qv::screens {
namespace {

// Runs field_help_lines over a table of fields and checks three things for each: some text comes
// back, it fits the help window's lines and width, and it holds the listed phrases. Each row pairs
// a field with fragments of its help. The lines are joined into one text before the search, with a
// blank after each, so a phrase that wraps onto the next line is still found. The fields share no
// state, so the order of the rows does not matter.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + " ";
  return text;
}

struct HelpCase {
  HelpField field;
  std::vector<const char*> says;  // what the lines must hold
};

TEST(FieldHelpTexts, EachFieldSaysWhatItHoldsWithinTheWindow) {
  // The loop sees just the fields listed here, so a new HelpField takes a row of its own. Phrases
  // match exactly, capitals and punctuation included.
  const HelpCase cases[] = {
      {HelpField::client_code, {"up to 4 letters or digits", "STAT", "Enter"}},
      {HelpField::investment_count, {"2 to 9 in a plan", "2 to 10 for STAT", "Enter"}},
      {HelpField::money_market_share, {"percent of the portfolio", "0 to 100", "Blank or 0: no mix", "Enter"}},
      {HelpField::money_market_return, {"percent a period", "Enter"}},
      {HelpField::model_market_return, {"S&P", "percent a period", "Enter"}},
      {HelpField::model_bills_return, {"T-bill", "percent a", "Enter"}},
      {HelpField::settings_min, {"least weight", "percent", "0 to 100", "2 decimals", "Blank is 0", "those above", "Enter"}},
      {HelpField::settings_max,
       {"most weight", "percent", "0 to 100", "2 decimals", "not below its MIN", "Blank is 100", "last row's MAX",
        "Enter"}},
      {HelpField::settings_held,
       {"money the client holds", "0 or more", "999999999.99", "2 decimals", "12,000", "Blank is 0", "Enter"}},
      {HelpField::settings_price, {"price of one unit", "more than 0", "4 decimals", "Blank", "Enter"}},
      {HelpField::settings_money_market_held, {"money market", "0 or more", "2 decimals", "commas", "Blank is 0", "Enter"}},
      {HelpField::settings_new_money,
       {"minus", "999999999.99", "2 decimals", "commas", "than is held", "9999999999.99", "Blank is 0", "Enter"}},
      {HelpField::settings_target_risk, {"risk", "percent a period", "0 or more", "2 decimals", "not both", "Enter"}},
      {HelpField::settings_target_return,
       {"return", "percent a period", "0 or more", "2 decimals", "not both", "Enter", "group limits"}},
      {HelpField::settings_group, {"group", "A to D", "Blank", "group limits", "Enter"}},
      {HelpField::group_name, {"10 characters", "Blank: GROUP", "Enter"}},
      {HelpField::group_min,
       {"least weight", "together", "0 to 100", "2 decimals", "Blank is 0", "members' MAX", "group minimums",
        "no portfolio", "Enter"}},
      {HelpField::group_max,
       {"most weight", "together", "not below", "Blank is 100", "members'", "no portfolio", "Enter"}},
  };
  for (const HelpCase& c : cases) {
    const std::vector<std::string> lines = field_help_lines(c.field);
    // An empty result must stop the test here: the size checks below would pass on it. The number
    // printed is the field's enum value.
    ASSERT_FALSE(lines.empty()) << static_cast<int>(c.field);
    EXPECT_LE(lines.size(), static_cast<std::size_t>(screen::Toolkit::kFieldHelpLines));
    for (const std::string& line : lines)
      EXPECT_LE(line.size(), static_cast<std::size_t>(screen::Toolkit::kFieldHelpWidth)) << line;
    // With "percent a" ending one line and "period" starting the next, the joined text still holds
    // "percent a period".
    for (const char* words : c.says) EXPECT_NE(joined(lines).find(words), std::string::npos) << words;
  }
}

}  // namespace
}  // namespace qv::screens
