// The return data file "DATAZ": a control line whose field 1 is the number of
// records, then one record per series: a 5-character name and ten returns in
// percent (fields 2..11).
#pragma once

#include <string>
#include <vector>

#include "model/working_state.h"

namespace qv::stats {

inline constexpr const char* kReturnDataFile = "DATAZ";

// Applies the lines of a return data file (line ends already removed) to the
// working state: the S&P and Treasury-bill series and every named investment
// (returns as fractions, the matching record's name into varnam), then sets
// wght = obvs - 1. Records are applied in file order, so of two records with
// one name the later stands.
void apply_return_data(const std::vector<std::string>& lines, WorkingState& ws);

}  // namespace qv::stats
