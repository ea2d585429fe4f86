// Client file 5, the client's settings: the header line, then one record of
// fields each followed by "|": the layout, the count n, for each investment
// name|min|max|held|price|, then mm held|new money|target risk|target
// return|, and in layout 2 the money-market screen's share|return| as typed
// there. Limits are written with two decimals (a blank MIN as 0.00, a blank
// MAX as 100.00), amounts and targets with two decimals, a price without the
// zeros that end its decimals; a blank figure is an empty field. Files of
// layout 1, which has no money-market entries, are read with those blank;
// every file is written in layout 2.
#pragma once

#include <optional>
#include <string>

#include "clientfiles/record_parsing.h"
#include "model/client_settings.h"

namespace qv::clientfiles {

// The record of `settings`, as the file holds it after its header line.
std::string settings_record(const ClientSettings& settings);

// Settings read back, or why the file gives none.
struct SettingsRead {
  std::optional<ClientSettings> settings;
  std::string reason;  // empty when read
  bool ok() const { return settings.has_value(); }
};

// The settings of a client file 5's lines. Strict: another layout, a count
// that does not match the fields, an empty or repeated name, or any figure
// the settings screen would refuse at its field (model/settings_checks.h)
// give no settings and a reason; never any part of them.
SettingsRead parse_settings(const Lines& lines);

// The settings in the file at `path`; a file that cannot be read gives the
// reason it cannot.
SettingsRead read_settings_file(const std::string& path);

}  // namespace qv::clientfiles
