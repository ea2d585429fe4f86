/*
 * Holds the help text for the entry fields and gives it out as separate lines, the form in which
 * the toolkit's help window takes it. Each table row pairs a field with one text whose line breaks
 * are set by hand. A lookup walks the table and cuts the matching text at those breaks. The texts
 * state limits that other code enforces, such as 2 to 9 investments in a plan, so a changed limit
 * must be changed here too.
 */
#include "screens/field_help_texts.h"

#include <algorithm>
#include <string_view>

namespace qv::screens {

namespace {

// The help window shows at most Toolkit::kFieldHelpLines lines of Toolkit::kFieldHelpWidth
// characters and drops the rest, so a text must be broken to fit. The text may not be null, as the
// lookup makes a string_view of it.
struct FieldHelpRow {
  HelpField field;
  const char* text;  // lines apart by '\n'
};

// A field more is a row more.
constexpr FieldHelpRow kFieldHelp[] = {
    {HelpField::client_code, "Client code: up to 4 letters or digits, then Enter.\nA code that has files (code1 to code4) reads that\nclient's names and count as the fields' starting text.\nSTAT shows the statistics alone. Not blank, no / or \\."},
    {HelpField::investment_count, "Number of investments: digits, 2 to 9 in a plan,\n2 to 10 for STAT (ten periods cannot separate ten).\nEnter takes the count and asks for the names."},
    {HelpField::money_market_share, "Money-market share: percent of the portfolio held in\nthe money market, 0 to 100. Blank or 0: no mix.\nEnter takes it and asks for the money-market return."},
    {HelpField::money_market_return, "Money-market return: percent a period, such as 4.5;\nan optional sign, digits, at most one decimal point.\nEnter takes it and goes on."},
    {HelpField::model_market_return, "S&P return assumed for the model: percent a period,\nsuch as 12; an optional sign, digits, one point.\nEnter takes it and asks for the T-bill return."},
    {HelpField::model_bills_return, "T-bill (TBL) return assumed for the model: percent a\nperiod, such as 5; an optional sign, digits, one point.\nEnter takes it and shows the model's returns."},
    {HelpField::settings_min,
     "MIN %: the least weight of this investment, in percent\nof the portfolio, 0 to 100, at most 2 decimals. Blank\nis 0. The minimums of this row and those above may add\nup to 100 at most.\nEnter takes it and asks for this investment's MAX."},
    {HelpField::settings_max,
     "MAX %: the most weight of this investment, in percent\nof the portfolio, 0 to 100, at most 2 decimals, not below\nits MIN. Blank is 100. At the last row's MAX the\nmaximums must add up to 100 at least.\nEnter takes it and asks for the money held in it."},
    {HelpField::settings_held,
     "HELD: the money the client holds in this investment\nnow, 0 or more, at most 999999999.99, with at most 2\ndecimals; commas may group thousands (12,000).\nBlank is 0. Enter takes it and asks for its price."},
    {HelpField::settings_price,
     "PRICE: the price of one unit of this investment, more\nthan 0, at most 4 decimals (commas as in HELD); trades\nare then in whole units. Blank: trades in money.\nEnter takes it and goes on to the next line."},
    {HelpField::settings_money_market_held,
     "MONEY MARKET HELD: the money the client holds in the\nmoney market now, 0 or more, at most 999999999.99, with\nat most 2 decimals; commas may group thousands.\nBlank is 0. Enter takes it and asks for new money."},
    {HelpField::settings_new_money,
     "NEW MONEY: money the client adds, or with a minus takes\nout, at most 999999999.99 either way, with at most 2\ndecimals; commas may group thousands. No more may be\ntaken out than is held, and the client's money may come\nto 9999999999.99 at most. Blank is 0.\nEnter takes it and asks for the target risk."},
    {HelpField::settings_target_risk,
     "TARGET RISK %: the risk (standard deviation) the client\ncan bear, percent a period, 0 or more, at most 2\ndecimals. Blank: none. Give a target risk or a target\nreturn, not both.\nEnter takes it and asks for the target return."},
    {HelpField::settings_target_return,
     "TARGET RETURN %: the return the client wants, percent a\nperiod, 0 or more, at most 2 decimals. Blank: none.\nGive a target risk or a target return, not both: with a\ntarget risk, leave this blank.\nEnter takes it and ends the settings."},
};

}  // namespace

// A field without a row gives an empty list, which set_field_help() takes as no help to show.
std::vector<std::string> field_help_lines(HelpField field) {
  std::vector<std::string> lines;
  for (const FieldHelpRow& row : kFieldHelp) {
    // The search does not stop at a match: two rows for one field would have their lines joined in
    // table order.
    if (row.field != field) continue;
    std::string_view text = row.text;
    // The <= lets an empty text, or one ending in a line break, give a last empty line. For
    // "ab\ncd", of size 5, the pieces start at 0 and 3; from then becomes 6 and the loop ends.
    for (std::size_t from = 0; from <= text.size();) {
      // After the last break find() returns npos, which min() turns into the end of the text.
      const std::size_t end = std::min(text.find('\n', from), text.size());
      lines.emplace_back(text.substr(from, end - from));
      from = end + 1;
    }
  }
  return lines;
}

}  // namespace qv::screens
