// The return data file "DATAZ": a control line whose field 1 is the number of
// records, then one record per series: a 5-character name and ten returns in
// percent (fields 2..11).
#pragma once

#include <string>
#include <vector>

#include "model/series_header.h"
#include "model/working_state.h"

namespace qv::stats {

inline constexpr const char* kReturnDataFile = "DATAZ";

// The records a return data file gives the reader: the lines after the
// control line, as many as its count says and the file holds (a Ctrl-Z has
// already ended the file). The names typed are checked against these same
// records that subdisk reads, so a name is accepted exactly when subdisk
// finds its series.
struct ReturnRecords {
  std::vector<std::string> lines;
  // What the control line says of the data after its count, such as
  // "ANNUAL TOTAL RETURNS IN PERCENT, 1948 TO 1957"; empty when it says nothing.
  std::string description;
  // Each series' header in the CSV it was imported from (DATAZ.names), when
  // the run found them for this DATAZ; for the report page only.
  std::vector<SeriesHeader> headers;
};

// The records of a file's lines (line ends already removed).
ReturnRecords take_return_records(const std::vector<std::string>& file_lines);

// Whether a record bears `typed` (a name as its field gives it: 5
// characters, blank-filled, upper case), compared as subdisk compares it.
bool holds_name(const ReturnRecords& records, const char* typed);

// The distinct names a name field can give that the records hold, in file
// order: a record's first 5 characters, when a field could give them (no
// leading blank, no lower-case letter, no control character).
std::vector<std::string> typable_names(const ReturnRecords& records);

// Applies the records to the working state: the S&P and Treasury-bill series
// and every named investment (returns as fractions, the matching record's
// name into varnam), then sets wght = obvs - 1. Records are applied in file
// order, so of two records with one name the later stands.
void subdisk(const ReturnRecords& records, WorkingState& ws);

}  // namespace qv::stats
