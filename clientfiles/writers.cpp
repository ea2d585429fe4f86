// The client file writers. Each file is replaced whole and atomically, so a
// failed write leaves the client's previous file as it was; the first file
// that cannot be written stops the writer and is named in its result.
#include "clientfiles/client_files.h"
#include "clientfiles/covariance_slots.h"
#include "clientfiles/dos_text.h"
#include "clientfiles/record_text.h"
#include "clientfiles/settings_file.h"

namespace qv::clientfiles {

namespace {

DosText client_file(const char* name, const WorkingState& ws, const std::string& record) {
  return {name, client_file_text(ws.namee, record)};
}

std::vector<DosText> names_returns_deviations(const WorkingState& ws, const ClientFileNames& names) {
  return {client_file(names.vfile1, ws, names_record(ws)), client_file(names.vfile2, ws, returns_record(ws)),
          client_file(names.vfile3, ws, deviations_record(ws))};
}

DosText covariances(const WorkingState& ws, const ClientFileNames& names, CovarianceSlotTexts& covar) {
  const SlotTexts slots = covariance_slot_texts(ws);
  // The file keeps each slot's full text; covar holds it as the plan will
  // read it back.
  for (int s = 1; s <= kCovarianceSlots; ++s) store_slot_text(covar[s], slots[static_cast<std::size_t>(s)]);
  return client_file(names.vfile4, ws, covariance_record(slots));
}

std::vector<DosText> four_files(const WorkingState& ws, const ClientFileNames& names, CovarianceSlotTexts& covar) {
  std::vector<DosText> files = names_returns_deviations(ws, names);
  files.push_back(covariances(ws, names, covar));
  return files;
}

}  // namespace

std::vector<DosText> client_file_set(const WorkingState& ws, const ClientFileNames& names, CovarianceSlotTexts& covar,
                                     const ClientSettings* settings) {
  std::vector<DosText> files = four_files(ws, names, covar);
  if (settings != nullptr) files.push_back(client_file(names.vfile5, ws, settings_record(*settings)));
  return files;
}

WriteResult save_client_files(const WorkingState& ws, const ClientFileNames& names, CovarianceSlotTexts& covar) {
  return write_dos_texts_atomically(client_file_set(ws, names, covar, nullptr));
}

WriteResult save_client_files(const WorkingState& ws, const ClientFileNames& names, CovarianceSlotTexts& covar,
                              const ClientSettings& settings) {
  return write_dos_texts_atomically(client_file_set(ws, names, covar, &settings));
}

WriteResult save_settings_file(const WorkingState& ws, const ClientFileNames& names, const ClientSettings& settings) {
  return write_dos_texts_atomically({client_file(names.vfile5, ws, settings_record(settings))});
}

}  // namespace qv::clientfiles
