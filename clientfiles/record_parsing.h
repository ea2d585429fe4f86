// The readers' side of the client files, on the file's lines (as
// split_dos_text gives them): the header line is skipped unseen and the line
// after it is the record. A file that ends after its header, or is empty,
// has an empty record, so every field reads as an empty name or 0.
//
// A field longer than its target is never cut into a wrong value: names keep
// their first 5 characters, the count text its first 2, numbers are converted
// from the whole field, and covariance slots are held as store_slot_text
// holds them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/working_state.h"
#include "model/plan_state.h"

namespace qv::clientfiles {

using Lines = std::vector<std::string>;

// The record line: the line after the header, up to any NUL in it.
std::string_view record_line(const Lines& lines);

// A number field as atof converts it, taken whole; "N/A" gives NaN and a
// value beyond a float's range infinity.
float number_field(std::string_view field);
// A count field: atof of the whole field, truncated toward zero; a value
// beyond int's range gives that range's end, one that is no number gives 0.
int count_field(std::string_view field);

// Names file into the defaults of the count and name entries: varnam[1..10]
// and yno.
void apply_names_defaults(const Lines& lines, WorkingState& ws);
// Names file into the plan: a_str[1..10] and n.
void apply_names_to_plan(const Lines& lines, PlanState& plan);
// Returns or deviations file: fields 1..10 into values[1..10].
void apply_numbers(const Lines& lines, PlanVector& values);
// Covariance file: slots 1..55 into covar[1..55].
void apply_covariance_slots(const Lines& lines, CovarianceSlotTexts& covar);

}  // namespace qv::clientfiles
