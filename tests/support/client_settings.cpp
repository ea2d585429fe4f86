/*
 * Turns a refused reading into an exception, so a test never goes on with settings it lacks.
 */
#include "support/client_settings.h"

#include <stdexcept>

namespace qv::testing {

ClientSettings settings_of(const SettingsEntries& entries) {
  SettingsReading reading = read_client_settings(entries);
  if (!reading.ok()) throw std::invalid_argument("settings refused: " + reading.refusal);
  return std::move(*reading.settings);
}

}  // namespace qv::testing
