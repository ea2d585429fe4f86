#include "screens/return_data_screen.h"

#include <string>

#include "files/regular_file.h"
#include "model/dos_lines.h"

namespace qv::screens {

namespace {

const char* why_not_read(files::ReadFailure failure) {
  switch (failure) {
    case files::ReadFailure::not_regular:
      return "DATAZ IS NOT A REGULAR FILE";
    case files::ReadFailure::too_large:
      return "DATAZ IS LARGER THAN 16 MB";
    default:
      return "DATAZ FILE MUST BE ON DEFAULT DRIVE !";
  }
}

}  // namespace

Next read_return_data(screen::Screen& io, stats::ReturnRecords& records, Failure& failure) {
  const files::FileRead file = files::read_regular_file(stats::kReturnDataFile);
  if (!file.ok()) {
    io.CLR_SCR();
    io.w_gotoxy(22, 10);
    io.w_write(why_not_read(file.failure));
    failure = {kStatusNoReturnData, std::string("quorvant: ") + stats::kReturnDataFile + ": " + file.reason()};
    io.read_kb();
    return Next::end_run;
  }
  records = stats::take_return_records(split_dos_text(file.bytes));
  return Next::go_on;
}

}  // namespace qv::screens
