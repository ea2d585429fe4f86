// A series of the return data by its header as the import found it: the
// fund's own name ("Growth Fund") beside the five characters DATAZ gives
// it. The import keeps them in DATAZ.names; the report page shows them.
#pragma once

#include <string>

namespace qv {

// The file beside DATAZ that keeps each series' header, and its backup
// beside DATAZ.bak.
inline constexpr const char* kSeriesHeadersFile = "DATAZ.names";
inline constexpr const char* kSeriesHeadersBackup = "DATAZ.names.bak";

struct SeriesHeader {
  std::string name;    // 5 characters, blank-filled, as DATAZ holds it
  std::string header;  // as written in the CSV (UTF-8), trimmed, without control characters

  bool operator==(const SeriesHeader&) const = default;
};

}  // namespace qv
