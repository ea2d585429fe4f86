#include "screens/return_data_screen.h"

#include <string>

#include "files/regular_file.h"
#include "model/dos_lines.h"
#include "screens/sample_data_path.h"
#include "stats/series_headers.h"

namespace qv::screens {

namespace {

const char* why_not_read(files::ReadFailure failure) {
  switch (failure) {
    case files::ReadFailure::not_regular:
      return "DATAZ IS NOT A REGULAR FILE";
    case files::ReadFailure::too_large:
      return "DATAZ IS LARGER THAN 16 MB";
    case files::ReadFailure::changed:
      return "DATAZ CHANGED WHILE IT WAS READ - RUN AGAIN";
    default:
      return "DATAZ FILE MUST BE ON DEFAULT DRIVE !";
  }
}

// Under the message, from row 12, column 22, as many rows as the path needs
// (above the last two lines).
void show_where_a_sample_is(screen::Screen& io) {
  // Rows 12 to 22 hold eleven pieces; further ones are dropped. The + 1 counts column 22 itself:
  // 80 columns would leave 59 characters.
  constexpr int kFirstRow = 12, kColumn = 22, kLastRow = 22;
  int row = kFirstRow;
  for (const std::string& line : sample_lines(sample_data_path(), screen::kColumns - kColumn + 1)) {
    if (row > kLastRow) break;
    io.tput(row++, kColumn, line.c_str());
  }
}

}  // namespace

files::FileRead load_return_data(stats::ReturnRecords& records) {
  const files::FileRead file = files::read_regular_file(stats::kReturnDataFile);
  if (!file.ok()) return file;
  records = stats::take_return_records(split_dos_text(file.bytes));
  // The series' own names, for the page; a file that cannot be read, or
  // that belongs to another DATAZ, is as none.
  const files::FileRead headers = files::read_regular_file(kSeriesHeadersFile);
  if (headers.ok()) records.headers = stats::take_series_headers(headers.bytes, records);
  return file;
}

Next read_return_data(screen::Screen& io, stats::ReturnRecords& records, Failure& failure) {
  const files::FileRead file = load_return_data(records);
  if (!file.ok()) {
    io.CLR_SCR();
    io.w_gotoxy(22, 10);
    io.w_write(why_not_read(file.failure));
    failure = {kStatusNoReturnData, std::string("quorvant: ") + stats::kReturnDataFile + ": " + file.reason()};
    // A file that is there but unusable needs no sample in its place.
    if (file.failure == files::ReadFailure::cannot_open || file.failure == files::ReadFailure::cannot_read)
      show_where_a_sample_is(io);
    io.read_kb();
    return Next::end_run;
  }
  return Next::go_on;
}

}  // namespace qv::screens
