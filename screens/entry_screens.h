// The screens of the run before the statistics: the splash screen and the
// client code, the title, the number of investments and their names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "clientfiles/client_file_names.h"
#include "screens/run_context.h"
#include "stats/return_data.h"

namespace qv::screens {

// The files a run or a re-plan of the client `code` writes: its five client
// files, its report page and its CSV files.
std::vector<std::string> files_of_client(const clientfiles::ClientFileNames& files, const char* code);

// The count as its field holds it (yno) into vbls; the refusal the field
// shows, or nullptr when the count is taken.
const char* take_count(WorkingState& ws);
// Why the name typed for investment k (`typed`, the field as entered) cannot
// be used, or nullptr when it can; tmnam[1..k-1] hold the names taken
// before it.
const char* name_refusal(const char* typed, int k, const WorkingState& ws, const stats::ReturnRecords& records);

// Investment k's name field left as it starts: the stored name varnam[k],
// as the field gives it back, taken into tmnam[k]; or the refusal the field
// would show, and nothing taken.
const char* keep_stored_name(int k, WorkingState& ws, const stats::ReturnRecords& records);

void strt(RunContext& ctx);
void savstrt(RunContext& ctx);
void title(RunContext& ctx);
void count_entry(RunContext& ctx);
void names_entry(RunContext& ctx);

}  // namespace qv::screens
