// The client file readers: each reads its file whole if it can be read and
// applies the record to its targets; a file that cannot be read is skipped
// without a message and its targets keep what they held.
#include "clientfiles/client_files.h"

#include <cerrno>

#include "clientfiles/dos_text.h"
#include "clientfiles/record_parsing.h"

namespace qv::clientfiles {

ReadResult bldfile(WorkingState& ws, const ClientFileNames& names) {
  const FileRead read = read_regular_file(names.vfile1);
  if (read.ok()) {
    apply_names_defaults(split_dos_text(read.bytes), ws);
    return {};
  }
  // A new client has no names file, and a folder, a FIFO or a link that
  // leads nowhere at its name holds no names: the run starts blank. A names
  // file that stands there unread would have the run start blank and
  // replace what the client has.
  const bool no_file = read.failure == ReadFailure::not_regular ||
                       (read.failure == ReadFailure::cannot_open && read.error == ENOENT);
  if (no_file) return {};
  return {names.vfile1, read.reason()};
}

namespace {

// The lines of one file, or no value after noting the file in `result` as
// the first that could not be read.
std::optional<std::vector<std::string>> lines_of(const char* path, ReadResult& result) {
  const FileRead read = read_regular_file(path);
  if (read.ok()) return split_dos_text(read.bytes);
  if (result.ok()) result = {path, read.reason()};
  return std::nullopt;
}

}  // namespace

ReadResult secfile(PlanState& plan, const ClientFileNames& names) {
  ReadResult result;
  if (auto lines = lines_of(names.vfile1, result)) apply_names_to_plan(*lines, plan);
  if (auto lines = lines_of(names.vfile2, result)) apply_numbers(*lines, plan.data.retin);
  if (auto lines = lines_of(names.vfile3, result)) apply_numbers(*lines, plan.data.devin);
  return result;
}

ReadResult varfile(PlanState& plan, const ClientFileNames& names) {
  ReadResult result;
  if (auto lines = lines_of(names.vfile4, result)) apply_covariance_slots(*lines, plan.data.covar);
  return result;
}

void read_plan_inputs(const std::vector<DosText>& set, PlanState& plan) {
  if (set.size() < 4) return;
  apply_names_to_plan(split_dos_text(set[0].text), plan);
  apply_numbers(split_dos_text(set[1].text), plan.data.retin);
  apply_numbers(split_dos_text(set[2].text), plan.data.devin);
  apply_covariance_slots(split_dos_text(set[3].text), plan.data.covar);
}

}  // namespace qv::clientfiles
