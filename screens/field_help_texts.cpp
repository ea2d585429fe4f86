#include "screens/field_help_texts.h"

#include <algorithm>
#include <string_view>

namespace qv::screens {

namespace {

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
};

}  // namespace

std::vector<std::string> field_help_lines(HelpField field) {
  std::vector<std::string> lines;
  for (const FieldHelpRow& row : kFieldHelp) {
    if (row.field != field) continue;
    std::string_view text = row.text;
    for (std::size_t from = 0; from <= text.size();) {
      const std::size_t end = std::min(text.find('\n', from), text.size());
      lines.emplace_back(text.substr(from, end - from));
      from = end + 1;
    }
  }
  return lines;
}

}  // namespace qv::screens
