#include "screens/settings_screen.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clientfiles/dos_text.h"
#include "clientfiles/settings_file.h"
#include "clientfiles/stored_settings.h"
#include "model/figure_format.h"
#include "model/client_settings.h"
#include "model/figure_scales.h"
#include "model/plain_number.h"
#include "model/screen_size.h"
#include "model/settings_checks.h"
#include "screens/figure_entry.h"
#include "screens/group_limits_screen.h"
#include "screens/settings_fields.h"

namespace qv::screens {

namespace {

constexpr int kLimitWidth = 6;
constexpr int kHeldWidth = 13;
constexpr int kPriceWidth = 10;
constexpr int kAmountWidth = 13;
constexpr int kTargetWidth = 6;

// Screen columns, and the screen line of each row (a toolkit row is the
// line above it).
constexpr int kMeanColumn = 9;
constexpr int kDeviationColumn = 18;
constexpr int kMinColumn = 27;
constexpr int kMaxColumn = 35;
constexpr int kHeldColumn = 44;
constexpr int kPriceColumn = 58;
constexpr int kGroupColumn = 70;
constexpr int kMoneyColumn = 32;
constexpr int kTargetReturnLabelColumn = 44;
constexpr int kTargetReturnColumn = 61;
constexpr int kHeadingLine = 3;
constexpr int kMoneyMarketLine = 15;
constexpr int kNewMoneyLine = 16;
constexpr int kTargetLine = 18;
constexpr int kNoteLine = 22;
// Line 24 says the stored settings could not be used until the screen is
// complete; line 25 stays free for the fields' own messages.
constexpr int kUnusableLine = 24;

struct InvestmentFields {
  FieldText<kLimitWidth> min;
  FieldText<kLimitWidth> max;
  FieldText<kHeldWidth> held;
  FieldText<kPriceWidth> price;
  FieldText<1> group;
};

struct SettingsFields {
  std::array<InvestmentFields, kMaxInvestments + 1> investments{};  // 1..n
  FieldText<kAmountWidth> mm_held;
  FieldText<kAmountWidth> new_money;
  FieldText<kTargetWidth> target_risk;
  FieldText<kTargetWidth> target_return;
};

// The fields of stored entries already matched to the run's investments;
// no value when a figure does not fit its field.
std::optional<SettingsFields> fields_of(const SettingsEntries& entries) {
  SettingsFields fields;
  bool fits = true;
  for (std::size_t i = 0; i < entries.investments.size() && i < kMaxInvestments; ++i) {
    const InvestmentEntries& stored = entries.investments[i];
    InvestmentFields& f = fields.investments[i + 1];
    fits = fill(f.min, stored.min) && fill(f.max, stored.max) && fill(f.held, stored.held) &&
           fill(f.price, stored.price) && fill(f.group, stored.group) && fits;
  }
  fits = fill(fields.mm_held, entries.mm_held) && fill(fields.new_money, entries.new_money) &&
         fill(fields.target_risk, entries.target_risk) && fill(fields.target_return, entries.target_return) && fits;
  if (!fits) return std::nullopt;
  return fields;
}

// The screen's fields as entries; the money-market entries, which another
// screen gives, are `stored`'s.
SettingsEntries entries_of(const SettingsFields& fields, const std::vector<std::string>& names,
                           const SettingsEntries& stored) {
  SettingsEntries entries;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const InvestmentFields& f = fields.investments[i + 1];
    entries.investments.push_back(
        {names[i], text_of(f.min), text_of(f.max), text_of(f.held), text_of(f.price), text_of(f.group)});
  }
  entries.mm_held = text_of(fields.mm_held);
  entries.new_money = text_of(fields.new_money);
  entries.target_risk = text_of(fields.target_risk);
  entries.target_return = text_of(fields.target_return);
  entries.mm_share = stored.mm_share;
  entries.mm_return = stored.mm_return;
  entries.groups = stored.groups;
  return entries;
}

// The stored settings as the screen starts them, and whether the file that
// should hold them could not give them.
struct StartingFields {
  SettingsFields fields;
  SettingsEntries stored;  // as file 5 keeps them, matched to the run's investments
  bool unreadable = false;
};

StartingFields stored_fields(const clientfiles::StoredSettings& file, const std::vector<std::string>& names) {
  switch (file.state) {
    case clientfiles::StoredSettingsState::none:
    case clientfiles::StoredSettingsState::unreadable:  // the run ended before this screen
      return {};
    case clientfiles::StoredSettingsState::unusable:
      return {SettingsFields{}, {}, true};
    case clientfiles::StoredSettingsState::read:
      break;
  }
  const SettingsEntries stored = entries_for(entries_of(*file.settings), names);
  const std::optional<SettingsFields> fields = fields_of(stored);
  if (!fields) return {SettingsFields{}, {}, true};
  return {*fields, stored, false};
}

StartingFields starting_fields(const RunContext& ctx, const std::vector<std::string>& names) {
  return stored_fields(ctx.stored_settings, names);
}

void show_screen(RunContext& ctx, const SettingsFields& fields, const std::vector<std::string>& names) {
  auto& io = ctx.io;
  const WorkingState& ws = ctx.ws;
  io.clrscr();
  io.gotoxy(1, 1);
  io.printf("CLIENT SETTINGS FOR %s", std::string(without_blanks(std::string_view(ws.namee, strnlen(ws.namee, kCodeLength)))).c_str());
  io.tput(row_of(kHeadingLine), 1, "NAME");
  io.tput(row_of(kHeadingLine), kMeanColumn, "MEAN %");
  io.tput(row_of(kHeadingLine), kDeviationColumn, "S.D. %");
  io.tput(row_of(kHeadingLine), kMinColumn, "MIN %");
  io.tput(row_of(kHeadingLine), kMaxColumn, "MAX %");
  io.tput(row_of(kHeadingLine), kHeldColumn, "HELD");
  io.tput(row_of(kHeadingLine), kPriceColumn, "PRICE");
  io.tput(row_of(kHeadingLine), kGroupColumn, "GRP");
  for (std::size_t k = 1; k <= names.size(); ++k) {
    const int line = kHeadingLine + static_cast<int>(k);
    const InvestmentFields& f = fields.investments[k];
    io.tput(row_of(line), 1, names[k - 1].c_str());
    // The figures the statistics screen shows, in percent.
    io.tput(row_of(line), kMeanColumn, format_statistic("%6.2f", percent_from_fraction(ws.avgdat[k])).c_str());
    io.tput(row_of(line), kDeviationColumn, format_statistic("%6.2f", percent_from_fraction(ws.deviation[k])).c_str());
    show_field(io, f.min, line, kMinColumn);
    show_field(io, f.max, line, kMaxColumn);
    show_field(io, f.held, line, kHeldColumn);
    show_field(io, f.price, line, kPriceColumn);
    show_field(io, f.group, line, kGroupColumn);
  }
  io.tput(row_of(kMoneyMarketLine), 1, "MONEY MARKET HELD");
  show_field(io, fields.mm_held, kMoneyMarketLine, kMoneyColumn);
  io.tput(row_of(kNewMoneyLine), 1, "NEW MONEY (MINUS TO WITHDRAW)");
  show_field(io, fields.new_money, kNewMoneyLine, kMoneyColumn);
  io.tput(row_of(kTargetLine), 1, "TARGET RISK %");
  show_field(io, fields.target_risk, kTargetLine, kMoneyColumn);
  io.tput(row_of(kTargetLine), kTargetReturnLabelColumn, "TARGET RETURN %");
  show_field(io, fields.target_return, kTargetLine, kTargetReturnColumn);
  io.tput(row_of(kNoteLine), 1, "LIMITS IN PERCENT OF THE PORTFOLIO. BLANK MIN IS 0, BLANK MAX IS 100.");
}

// Every field once, in order: each investment's MIN, MAX, HELD, PRICE and
// GRP, then the money market held, new money and the two targets. Each is held
// to its own rule and to what the whole set needs there, reading the fields
// before it as they stand.
void enter_every_field(screen::Screen& io, SettingsFields& fields, const std::vector<std::string>& names,
                       const SettingsEntries& stored) {
  auto checked_at = [&](SettingsField field, std::size_t row = 0) -> FieldCheck {
    return [&fields, &names, &stored, field, row](const char*) {
      return check_field(entries_of(fields, names, stored), {field, row});
    };
  };
  for (std::size_t k = 1; k <= names.size(); ++k) {
    const int line = kHeadingLine + static_cast<int>(k);
    InvestmentFields& f = fields.investments[k];
    enter(io, f.min, line, kMinColumn, HelpField::settings_min, checked_at(SettingsField::min, k - 1));
    enter(io, f.max, line, kMaxColumn, HelpField::settings_max, checked_at(SettingsField::max, k - 1));
    enter(io, f.held, line, kHeldColumn, HelpField::settings_held, checked_at(SettingsField::held, k - 1));
    enter(io, f.price, line, kPriceColumn, HelpField::settings_price, checked_at(SettingsField::price, k - 1));
    enter(io, f.group, line, kGroupColumn, HelpField::settings_group, checked_at(SettingsField::group, k - 1));
    // A letter typed small stands as the capital it means.
    if (const char letter = group_letter(f.group.text)) f.group.text[0] = letter;
    show_field(io, f.group, line, kGroupColumn);
  }
  enter(io, fields.mm_held, kMoneyMarketLine, kMoneyColumn, HelpField::settings_money_market_held,
        checked_at(SettingsField::mm_held));
  enter(io, fields.new_money, kNewMoneyLine, kMoneyColumn, HelpField::settings_new_money,
        checked_at(SettingsField::new_money));
  enter(io, fields.target_risk, kTargetLine, kMoneyColumn, HelpField::settings_target_risk,
        checked_at(SettingsField::target_risk));
  enter(io, fields.target_return, kTargetLine, kTargetReturnColumn, HelpField::settings_target_return,
        checked_at(SettingsField::target_return));
}

}  // namespace

std::vector<std::string> investment_names(const WorkingState& ws) {
  std::vector<std::string> names;
  for (int i = 1; i <= ws.vbls && i <= kMaxInvestments; ++i)
    names.emplace_back(ws.varnam[i], strnlen(ws.varnam[i], kNameLength + 1));
  return names;
}

KeptSettings settings_kept_through(const clientfiles::StoredSettings& file, const std::vector<std::string>& names) {
  const StartingFields start = stored_fields(file, names);
  if (start.unreadable)
    return {std::nullopt, file.state == clientfiles::StoredSettingsState::unusable ? file.reason
                                                                                   : "a figure wider than its field"};
  SettingsReading reading = read_client_settings(entries_of(start.fields, names, start.stored));
  if (!reading.ok()) return {std::nullopt, reading.refusal};
  return {std::move(reading.settings), {}};
}

bool shows_client_settings(const RunContext& ctx) {
  if (ctx.ws.staty == 1) return false;
  return ctx.settings_option || ctx.stored_settings.state != clientfiles::StoredSettingsState::none;
}

void client_settings(RunContext& ctx) {
  if (!shows_client_settings(ctx)) return;
  auto& io = ctx.io;
  const std::vector<std::string> names = investment_names(ctx.ws);
  StartingFields start = starting_fields(ctx, names);
  SettingsFields& fields = start.fields;
  show_screen(ctx, fields, names);
  if (start.unreadable) {
    const std::string text = std::string(ctx.files.vfile5) + " COULD NOT BE READ - ITS SETTINGS START BLANK";
    io.display(text.c_str(), row_of(kUnusableLine), 1, screen::message);
    // The file as read is kept beside the new one; a folder or a FIFO at the
    // name held nothing to keep.
    ctx.settings_to_keep_as_old = ctx.stored_settings.bytes;
  }
  // Every rule is held at its field, so the completed screen always reads;
  // were one ever to slip past, the entry would go round once more rather
  // than plan with figures the rules refuse.
  const auto clear_unusable_note = [&] {
    if (start.unreadable) io.tput(row_of(kUnusableLine), 1, std::string(kColumns, ' ').c_str());
  };
  for (;;) {
    enter_every_field(io, fields, names, start.stored);
    SettingsEntries entries = entries_of(fields, names, start.stored);
    // A group letter given: its limits follow on a screen of their own,
    // with no key between, once this one is captured as completed.
    entries.groups = groups_in_use(entries);
    if (!entries.groups.empty()) {
      clear_unusable_note();
      ctx.capture.afilescr();
      enter_group_limits(ctx, entries);
    }
    SettingsReading reading = read_client_settings(entries);
    if (reading.ok()) {
      ctx.settings = std::move(reading.settings);
      break;
    }
    io.message_until_next_key(reading.refusal.c_str());
  }
  clear_unusable_note();
  // The capture shows the limits the plan keeps within.
  ctx.capture.afilescr();
}

}  // namespace qv::screens
