// DATAZ.names as a run reads it: the header each series of DATAZ had in the
// CSV it was imported from. The file is the import's, and is taken only
// when it belongs to the DATAZ beside it.
#pragma once

#include <string_view>
#include <vector>

#include "model/series_header.h"
#include "stats/return_data.h"

namespace qv::stats {

// The headers of DATAZ.names' `bytes` (UTF-8 CSV: a name, then its header,
// each line), in its order, when the file reads whole and every name in it
// is a name of `records`; none otherwise: a file left from another DATAZ,
// or one that is not the import's, says nothing.
std::vector<SeriesHeader> take_series_headers(std::string_view bytes, const ReturnRecords& records);

}  // namespace qv::stats
