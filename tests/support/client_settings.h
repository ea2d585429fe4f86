// Client settings for tests, from the texts the settings screen would take.
#pragma once

#include "model/client_settings.h"

namespace qv::testing {

// read_client_settings of `entries`; throws std::invalid_argument naming the
// refused field's message when they are refused.
ClientSettings settings_of(const SettingsEntries& entries);

}  // namespace qv::testing
