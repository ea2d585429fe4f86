// The client file readers: each reads its file whole if it can be read and
// applies the record to its targets; a file that cannot be read is skipped
// without a message and its targets keep what they held.
#include "clientfiles/client_files.h"
#include "clientfiles/dos_text.h"
#include "clientfiles/record_parsing.h"

namespace qv::clientfiles {

void bldfile(WorkingState& ws, const ClientFileNames& names) {
  if (auto lines = read_dos_lines(names.vfile1)) apply_names_defaults(*lines, ws);
}

void secfile(PlanState& plan, const ClientFileNames& names) {
  if (auto lines = read_dos_lines(names.vfile1)) apply_names_to_plan(*lines, plan);
  if (auto lines = read_dos_lines(names.vfile2)) apply_numbers(*lines, plan.retin);
  if (auto lines = read_dos_lines(names.vfile3)) apply_numbers(*lines, plan.devin);
}

void varfile(PlanState& plan, const ClientFileNames& names) {
  if (auto lines = read_dos_lines(names.vfile4)) apply_covariance_slots(*lines, plan.covar);
}

}  // namespace qv::clientfiles
