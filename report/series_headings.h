// The series as the page's row headings and legends name them: the short
// name the program knows them by, and beside it the fund's own name, the
// header its column had in the CSV it was imported from ("GROWT · Growth
// Fund"). The screens, the client files and the CSV files keep the short
// names alone; so do the charts' labels and the tables' column headings,
// which must stay narrow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/series_header.h"

namespace qv::report {

// `name` (code page 437, blank-filled) escaped, without its trailing
// blanks, and where `headers` holds a header for it that says more than the
// name itself (not the name again in another letter case), " · " and the
// header, escaped.
std::string headed_name(std::string_view name, const std::vector<SeriesHeader>& headers);

}  // namespace qv::report
