// The client file writers. Each file is replaced whole and atomically, so a
// failed write leaves the client's previous file as it was; the first file
// that cannot be written stops the writer and is named in its result.
#include "clientfiles/client_files.h"
#include "clientfiles/covariance_slots.h"
#include "clientfiles/dos_text.h"
#include "clientfiles/record_text.h"

namespace qv::clientfiles {

namespace {

bool write_client_file(const char* name, const WorkingState& ws, const std::string& record) {
  return write_dos_text_atomically(name, client_file_text(ws.namee, record));
}

}  // namespace

WriteResult bldsav(const WorkingState& ws, const ClientFileNames& names) {
  if (!write_client_file(names.vfile1, ws, names_record(ws))) return {names.vfile1};
  if (!write_client_file(names.vfile2, ws, returns_record(ws))) return {names.vfile2};
  if (!write_client_file(names.vfile3, ws, deviations_record(ws))) return {names.vfile3};
  return {};
}

WriteResult varsav(const WorkingState& ws, const ClientFileNames& names, CovarianceSlotTexts& covar) {
  const SlotTexts slots = covariance_slot_texts(ws);
  // The file keeps each slot's full text; covar holds it as the plan will
  // read it back.
  for (int s = 1; s <= kCovarianceSlots; ++s) store_slot_text(covar[s], slots[static_cast<std::size_t>(s)]);
  if (!write_client_file(names.vfile4, ws, covariance_record(slots))) return {names.vfile4};
  return {};
}

}  // namespace qv::clientfiles
