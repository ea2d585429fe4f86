// Client file 5 from any bytes: settings or a reason, never both, and
// settings read back are ones the entries would take, whose record reads
// back as the same settings.
#include <cstdint>
#include <string_view>

#include "clientfiles/settings_file.h"
#include "model/client_settings.h"
#include "model/dos_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = qv::split_dos_text(std::string_view(reinterpret_cast<const char*>(data), size));
  const qv::clientfiles::SettingsRead read = qv::clientfiles::parse_settings(lines);
  if (read.ok() != read.reason.empty()) __builtin_trap();
  if (!read.ok()) return 0;
  const qv::ClientSettings& settings = *read.settings;
  if (settings.investments.empty() || settings.investments.size() > 10) __builtin_trap();
  if (settings.target_risk && settings.target_return) __builtin_trap();
  // The entries of the settings read are taken again, as the same settings.
  const qv::SettingsReading again_read = qv::read_client_settings(qv::entries_of(settings));
  if (!again_read.ok() || *again_read.settings != settings) __builtin_trap();
  const std::vector<std::string> again{"AB   FILE ", qv::clientfiles::settings_record(settings)};
  const qv::clientfiles::SettingsRead back = qv::clientfiles::parse_settings(again);
  if (!back.ok() || *back.settings != settings) __builtin_trap();
  if (qv::clientfiles::settings_record(*back.settings) != again[1]) __builtin_trap();
  return 0;
}
