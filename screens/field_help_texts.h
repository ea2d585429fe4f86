// What F1 says at each field besides the editing keys: what the field
// means, its unit and range, and what Enter does. One row of the table in
// field_help_texts.cpp per field.
#pragma once

#include <string>
#include <vector>

#include "screen/screen.h"

namespace qv::screens {

enum class HelpField {
  client_code,
  investment_count,
  money_market_share,
  money_market_return,
  model_market_return,
  model_bills_return,
  settings_min,
  settings_max,
  settings_held,
  settings_price,
  settings_money_market_held,
  settings_new_money,
  settings_target_risk,
  settings_target_return,
  settings_group,
  group_name,
  group_min,
  group_max,
};

// The field's help lines, each at most screen::Toolkit::kFieldHelpWidth
// characters, at most kFieldHelpLines of them.
std::vector<std::string> field_help_lines(HelpField field);

// While it lives, F1 in the fields entered shows `field`'s help; it takes
// the help away when the field is done with, however that happens.
class FieldHelpShown {
 public:
  FieldHelpShown(screen::Screen& io, HelpField field) : io_(io) { io_.set_field_help(field_help_lines(field)); }
  ~FieldHelpShown() { io_.set_field_help({}); }
  FieldHelpShown(const FieldHelpShown&) = delete;
  FieldHelpShown& operator=(const FieldHelpShown&) = delete;

 private:
  screen::Screen& io_;
};

}  // namespace qv::screens
