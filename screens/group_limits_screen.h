// The GROUP LIMITS screen: for each group the client's investments name by
// their GRP letters, its name and the least and most weight of its members
// together. It follows the settings screen's last field, with no key
// between, whenever a letter is given there.
#pragma once

#include "model/settings_entries.h"
#include "screens/run_context.h"

namespace qv::screens {

// Shows the screen for `entries.groups` (the groups in use, each starting
// with its stored name and limits; at most four), enters every field row by
// row (NAME, MIN, MAX), each held to its own rule and to the set's rules
// where each becomes known, and leaves what was entered in `entries.groups`.
// The screen stays as completed, for the caller to capture.
void enter_group_limits(RunContext& ctx, SettingsEntries& entries);

}  // namespace qv::screens
