// The CLIENT SETTINGS screen: each investment's least and most weight, the
// money held in it and its price, then the money market held, new money and
// a target risk or return. Shown in a full run after the correlation matrix,
// before the client files are written, when the run was asked for it or the
// client already has settings; the plan then keeps within the limits.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "clientfiles/stored_settings.h"
#include "screens/run_context.h"

namespace qv::screens {

// The run's investments by the names the client files keep: varnam[1..vbls].
std::vector<std::string> investment_names(const WorkingState& ws);

// What the settings screen completes with when every field is left as it
// starts (Enter through each) from the client's settings file as the run
// read it (`file`, read: a file unread ends the run before the screen), for
// the investments `names`; or why the screen would start blank instead, or
// refuse the set.
struct KeptSettings {
  std::optional<ClientSettings> settings;
  std::string problem;
};
KeptSettings settings_kept_through(const clientfiles::StoredSettings& file, const std::vector<std::string>& names);

// Whether the run shows the settings screen: a full run started with the
// settings option, or one whose client has a settings file (code5).
bool shows_client_settings(const RunContext& ctx);

// When the run shows it: the screen, every field entered and checked until
// the whole set is taken, then ctx.settings set and the screen captured.
// Each field starts with the client's stored figure, or blank when the
// settings file has none or holds none the screen can take (line 24 then
// says so until the screen is complete, and the file as read is to be kept
// as the ".old" file).
void client_settings(RunContext& ctx);

}  // namespace qv::screens
