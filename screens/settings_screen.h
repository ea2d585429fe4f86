// The CLIENT SETTINGS screen: each investment's least and most weight, the
// money held in it and its price, then the money market held, new money and
// a target risk or return. Shown in a full run after the correlation matrix,
// before the client files are written, when the run was asked for it or the
// client already has settings; the plan then keeps within the limits.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "screens/run_context.h"

namespace qv::screens {

// The run's investments by the names the client files keep: varnam[1..vbls].
std::vector<std::string> investment_names(const WorkingState& ws);

// Why a client's settings file gives the screen no settings to start with.
struct StoredSettingsProblem {
  bool unread = false;  // the file could not be read; else what it holds is no settings
  std::string reason;   // the operating system's words, or what is wrong in the file
};

// What the settings screen completes with when every field is left as it
// starts (Enter through each), for the investments `names`; or why the
// screen would start blank instead, or refuse the whole set.
struct KeptSettings {
  std::optional<ClientSettings> settings;
  std::optional<StoredSettingsProblem> problem;
};
KeptSettings settings_kept_through(const std::string& settings_file, const std::vector<std::string>& names);

// Whether the run shows the settings screen: a full run started with the
// settings option, or one whose client has a settings file (code5).
bool shows_client_settings(const RunContext& ctx);

// When the run shows it: the screen, every field entered and checked until
// the whole set is taken, then ctx.settings set and the screen captured.
// Each field starts with the client's stored figure, or blank when the
// settings file has none or cannot be read (line 25 then says so).
void client_settings(RunContext& ctx);

}  // namespace qv::screens
