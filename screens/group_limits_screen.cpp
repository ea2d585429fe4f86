/*
 * Lays the groups' stored names and limits out as fields beside each group's members, then prompts
 * for them row by row. Typing changes local field texts only. Each check first copies all of these
 * into the caller's entries, so a rule that compares limits or groups sees the latest texts, and a
 * last copy leaves the final values there.
 */
#include "screens/group_limits_screen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "model/plain_number.h"
#include "model/settings_checks.h"
#include "screens/settings_fields.h"

namespace qv::screens {

namespace {

constexpr int kNameWidth = kGroupNameLength;
constexpr int kLimitWidth = 6;

constexpr int kLetterColumn = 1;
constexpr int kNameColumn = 5;
constexpr int kMinColumn = 17;
constexpr int kMaxColumn = 25;
constexpr int kMembersColumn = 33;
// Both end columns count: 80 - 33 + 1 = 48 characters.
constexpr int kMembersWidth = 80 - kMembersColumn + 1;
constexpr int kHeadingLine = 3;
constexpr int kNoteLine = 22;

struct GroupFields {
  FieldText<kNameWidth> name;
  FieldText<kLimitWidth> min;
  FieldText<kLimitWidth> max;
};

// The members of group `letter` by name, a blank between; when they do not
// all fit the line, as many as fit and then how many more.
std::string members_of(const SettingsEntries& entries, const std::string& letter) {
  std::vector<std::string> members;
  // The row's letter is compared as a one-character string, so a group letter of any other length
  // matches no row.
  for (const InvestmentEntries& row : entries.investments)
    if (std::string(1, group_letter(row.group)) == letter) members.emplace_back(without_blanks(row.name));
  const auto joined = [&](std::size_t count) {
    std::string line;
    for (std::size_t k = 0; k < count; ++k) line += (k == 0 ? "" : " ") + members[k];
    return line;
  };
  const std::size_t width = static_cast<std::size_t>(kMembersWidth);
  if (joined(members.size()).size() <= width) return joined(members.size());
  // Counts up while the next name and the tail still fit, keeping at least one member for the tail
  // to count. Nine names of 5 characters need 53 of the 48 columns; six names take 35 and " AND 3
  // MORE" 11, together 46, while seven would need 52, so six are shown. If not even one name fits
  // beside the tail, the tail stands alone.
  std::size_t shown = 0;
  const auto more = [&](std::size_t count) { return " AND " + std::to_string(members.size() - count) + " MORE"; };
  while (shown + 1 < members.size() && joined(shown + 1).size() + more(shown + 1).size() <= width) ++shown;
  return joined(shown) + more(shown);
}

void show_screen(RunContext& ctx, const SettingsEntries& entries, const std::array<GroupFields, kMostGroups>& fields) {
  auto& io = ctx.io;
  io.clrscr();
  io.gotoxy(1, 1);
  // The length is bounded by kCodeLength, so the code need not have a terminator within those
  // characters.
  io.printf("GROUP LIMITS FOR %s",
            std::string(without_blanks(std::string_view(ctx.ws.namee, strnlen(ctx.ws.namee, kCodeLength)))).c_str());
  io.tput(row_of(kHeadingLine), kLetterColumn, "GRP");
  io.tput(row_of(kHeadingLine), kNameColumn, "NAME");
  io.tput(row_of(kHeadingLine), kMinColumn, "MIN %");
  io.tput(row_of(kHeadingLine), kMaxColumn, "MAX %");
  io.tput(row_of(kHeadingLine), kMembersColumn, "MEMBERS");
  for (std::size_t g = 0; g < entries.groups.size(); ++g) {
    const int line = kHeadingLine + 1 + static_cast<int>(g);
    io.tput(row_of(line), kLetterColumn, entries.groups[g].letter.c_str());
    show_field(io, fields[g].name, line, kNameColumn);
    show_field(io, fields[g].min, line, kMinColumn);
    show_field(io, fields[g].max, line, kMaxColumn);
    io.tput(row_of(line), kMembersColumn, members_of(entries, entries.groups[g].letter).c_str());
  }
  io.tput(row_of(kNoteLine), 1, "LIMITS ON EACH GROUP'S INVESTMENTS TOGETHER. BLANK MIN IS 0, BLANK MAX IS 100.");
}

}  // namespace

void enter_group_limits(RunContext& ctx, SettingsEntries& entries) {
  auto& io = ctx.io;
  // The field array has a fixed size, so groups beyond kMostGroups are dropped from the entries
  // too; after this both have the same rows up to count.
  const std::size_t count = std::min<std::size_t>(entries.groups.size(), kMostGroups);
  entries.groups.resize(count);
  std::array<GroupFields, kMostGroups> fields{};
  for (std::size_t g = 0; g < count; ++g) {
    // A stored figure that does not fit its field starts it blank.
    if (!fill(fields[g].name, entries.groups[g].name)) fields[g].name = {};
    if (!fill(fields[g].min, entries.groups[g].min)) fields[g].min = {};
    if (!fill(fields[g].max, entries.groups[g].max)) fields[g].max = {};
  }
  show_screen(ctx, entries, fields);
  // The fields as they stand into `entries`, for each check and at the end.
  const auto take = [&] {
    for (std::size_t g = 0; g < count; ++g) {
      entries.groups[g].name = text_of(fields[g].name);
      entries.groups[g].min = text_of(fields[g].min);
      entries.groups[g].max = text_of(fields[g].max);
    }
  };
  // The field and row are captured by value because the returned check outlives this call; take
  // and entries are captured by reference and live until the function ends. The check ignores the
  // text it is given, since take has already brought that text into the entries.
  const auto checked_at = [&](SettingsField field, std::size_t g) -> FieldCheck {
    return [&take, &entries, field, g](const char*) {
      take();
      return check_field(entries, {field, g});
    };
  };
  for (std::size_t g = 0; g < count; ++g) {
    const int line = kHeadingLine + 1 + static_cast<int>(g);
    enter(io, fields[g].name, line, kNameColumn, HelpField::group_name, checked_at(SettingsField::group_name, g));
    enter(io, fields[g].min, line, kMinColumn, HelpField::group_min, checked_at(SettingsField::group_min, g));
    enter(io, fields[g].max, line, kMaxColumn, HelpField::group_max, checked_at(SettingsField::group_max, g));
  }
  take();
}

}  // namespace qv::screens
