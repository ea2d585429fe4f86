// Client file 5 from any bytes: settings or a reason, never both, and
// settings read back are ones the entries would take, whose record reads
// back as the same settings; groups that are the ones the investments name,
// in letter order, whose limits leave some portfolio.
#include <algorithm>
#include <cstdint>
#include <vector>
#include <string_view>

#include "clientfiles/settings_file.h"
#include "model/client_settings.h"
#include "model/dos_lines.h"
#include "model/portfolio_room.h"

namespace {

// The groups of settings read: at most four, each named by an investment,
// in letter order, every letter given among them, and some portfolio within
// every limit.
bool groups_hold(const qv::ClientSettings& settings) {
  if (settings.groups.size() > static_cast<std::size_t>(qv::kMostGroups)) return false;
  const std::size_t n = settings.investments.size();
  std::vector<std::int64_t> lower(n + 1), upper(n + 1);
  std::vector<int> group(n + 1, 0);
  std::vector<std::int64_t> group_lower(settings.groups.size() + 1), group_upper(settings.groups.size() + 1);
  for (std::size_t g = 0; g < settings.groups.size(); ++g) {
    if (g > 0 && settings.groups[g].letter <= settings.groups[g - 1].letter) return false;
    group_lower[g + 1] = settings.groups[g].min;
    group_upper[g + 1] = settings.groups[g].max;
  }
  for (std::size_t i = 1; i <= n; ++i) {
    const qv::InvestmentSettings& investment = settings.investments[i - 1];
    lower[i] = investment.min;
    upper[i] = investment.max;
    for (std::size_t g = 0; g < settings.groups.size(); ++g)
      if (investment.group == settings.groups[g].letter) group[i] = static_cast<int>(g + 1);
    if (investment.group != 0 && group[i] == 0) return false;
  }
  for (std::size_t g = 1; g <= settings.groups.size(); ++g)
    if (std::find(group.begin(), group.end(), static_cast<int>(g)) == group.end()) return false;
  const qv::LimitView<std::int64_t> view{static_cast<int>(n), lower, upper, group,
                                         static_cast<int>(settings.groups.size()), group_lower, group_upper};
  return qv::limits_leave_a_portfolio(view, qv::kWholePercent, std::int64_t{0});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = qv::split_dos_text(std::string_view(reinterpret_cast<const char*>(data), size));
  const qv::clientfiles::SettingsRead read = qv::clientfiles::parse_settings(lines);
  if (read.ok() != read.reason.empty()) __builtin_trap();
  if (!read.ok()) return 0;
  const qv::ClientSettings& settings = *read.settings;
  if (settings.investments.empty() || settings.investments.size() > 10) __builtin_trap();
  if (settings.target_risk && settings.target_return) __builtin_trap();
  if (!groups_hold(settings)) __builtin_trap();
  // The entries of the settings read are taken again, as the same settings.
  const qv::SettingsReading again_read = qv::read_client_settings(qv::entries_of(settings));
  if (!again_read.ok() || *again_read.settings != settings) __builtin_trap();
  const std::vector<std::string> again{"AB   FILE ", qv::clientfiles::settings_record(settings)};
  const qv::clientfiles::SettingsRead back = qv::clientfiles::parse_settings(again);
  if (!back.ok() || *back.settings != settings) __builtin_trap();
  if (qv::clientfiles::settings_record(*back.settings) != again[1]) __builtin_trap();
  return 0;
}
