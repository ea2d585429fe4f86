// The texts of the client files as the writers store them: the header line
// and each file's record line, built fresh from the working state. Every
// field is followed by "|"; the record line has no line end.
#pragma once

#include <array>
#include <string>

#include "clientfiles/covariance_slots.h"
#include "model/working_state.h"

namespace qv::clientfiles {

// Names file: varnam[1..10] as held, then the count vbls ("%d").
std::string names_record(const WorkingState& ws);
// Returns file: avgdat[1..10], "%7.3f".
std::string returns_record(const WorkingState& ws);
// Deviations file: the square root of covdat[i][i], i = 1..10, "%7.3f".
std::string deviations_record(const WorkingState& ws);

// The covariance slot texts, index = slot (element 0 unused): covdat[i][j]
// times 100 in "%6.3f" for every pair i <= j <= vbls, empty for the rest.
// These are the full texts, whatever their length.
using SlotTexts = std::array<std::string, kCovarianceSlots + 1>;
SlotTexts covariance_slot_texts(const WorkingState& ws);
// Covariance file: slots 1..55.
std::string covariance_record(const SlotTexts& slots);

// A whole client file: the header line for `code`, then the record.
std::string client_file_text(const char (&code)[5], const std::string& record);

}  // namespace qv::clientfiles
