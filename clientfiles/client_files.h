// The client's four files: names, mean returns, standard deviations and
// covariance slots. The writers run after the statistics screens; the
// readers reload the defaults at start and feed the optimiser.
#pragma once

#include <string>
#include <vector>

#include "clientfiles/client_file_names.h"
#include "clientfiles/dos_text.h"
#include "files/atomic_replace.h"
#include "model/client_settings.h"
#include "model/working_state.h"
#include "model/covariance_layout.h"
#include "model/plan_state.h"

namespace qv::clientfiles {

// The header line every client file starts with: "%s FILE \n" with the code.
std::string header(const char* hname);

// Result of a writer: ok when every file was written, else the file that
// could not be, the step that failed and why.
using WriteResult = files::WriteOutcome;

// The four files as save_client_files writes them, names, returns,
// deviations and covariances in that order, and with `settings` client file
// 5 after them; fills `covar` as save_client_files does.
std::vector<DosText> client_file_set(const WorkingState& ws, const ClientFileNames& names, CovarianceSlotTexts& covar,
                                     const ClientSettings* settings);

// Writes all four as one set, each left alone where its bytes would not
// change, with one flush for those that do; fills `covar` with the slot
// texts as the plan will read them back.
WriteResult save_client_files(const WorkingState& ws, const ClientFileNames& names, CovarianceSlotTexts& covar);
// The same with the client's settings, client file 5, as the fifth of the
// set.
WriteResult save_client_files(const WorkingState& ws, const ClientFileNames& names, CovarianceSlotTexts& covar,
                              const ClientSettings& settings);

// Client file 5 alone, replaced atomically when its bytes would change: the
// settings once the money-market screen has given entries other than those
// the file holds.
WriteResult save_settings_file(const WorkingState& ws, const ClientFileNames& names, const ClientSettings& settings);

// Result of a reader that skips what it cannot read: ok when every file was
// read, else the first that could not be and why. The plan reads the files
// just after they were written, so for the plan any file skipped is a fault.
struct ReadResult {
  std::string path;
  std::string reason;
  bool ok() const { return path.empty(); }
};

// Reloads varnam[1..10] and yno from the names file, if it exists; a names
// file that stands at its name but cannot be read is the failure it gives.
ReadResult bldfile(WorkingState& ws, const ClientFileNames& names);
// Reads the names, returns and deviations files into the plan's inputs.
ReadResult secfile(PlanState& plan, const ClientFileNames& names);
// Reads the covariance slot texts into plan.covar[1..55].
ReadResult varfile(PlanState& plan, const ClientFileNames& names);
// What secfile and varfile would read from the files of `set` once it is
// written (client_file_set's order), from its texts.
void read_plan_inputs(const std::vector<DosText>& set, PlanState& plan);

}  // namespace qv::clientfiles
