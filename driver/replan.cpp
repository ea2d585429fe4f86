/*
 * Plans the chosen clients one after another on one reading of the return data, collects a table
 * line for each, then puts out the table and sums up the failures in one exit status. A client's
 * problem goes into its line and does not stop the others. The table comes last because it needs
 * the lines of all clients: first to its CSV file, unless this is a dry run, then to standard
 * output.
 */
#include "driver/replan.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "clientfiles/client_file_names.h"
#include "clientfiles/folder_clients.h"
#include "clientfiles/leftovers.h"
#include "driver/plan_csv_files.h"
#include "driver/progress_line.h"
#include "driver/replan_client.h"
#include "driver/replan_table.h"
#include "files/regular_file.h"
#include "model/dos_lines.h"
#include "model/exit_status.h"
#include "model/fields.h"
#include "screens/entry_screens.h"
#include "screens/return_data_screen.h"
#include "stats/return_data.h"

namespace qv::driver {

namespace {

// Writes `text` to standard output; false when it could not be written.
bool print(const std::string& text) { return std::fputs(text.c_str(), stdout) >= 0; }

}  // namespace

int replan_command(const ReplanRequest& request) {
  // DATAZ read once, for every client.
  stats::ReturnRecords returns;
  if (const files::FileRead data = screens::load_return_data(returns); !data.ok()) {
    std::fprintf(stderr, "quorvant: %s: %s\n", stats::kReturnDataFile, data.reason().c_str());
    return kStatusNoReturnData;
  }

  // The folder listed once: its clients, and the temporaries a killed run
  // or re-plan left.
  const clientfiles::FolderNames folder = clientfiles::list_current_folder();
  // A failed listing ends the command only when the listing is where the codes come from; with
  // codes named, the work goes on.
  if (request.codes.empty() && !folder.listed) {
    std::fprintf(stderr, "quorvant: the folder could not be listed: %s\n", folder.reason.c_str());
    return kStatusFileNotWritten;
  }
  const std::vector<std::string> codes = request.codes.empty() ? clientfiles::client_codes(folder.names) : request.codes;
  clientfiles::FolderLeftovers leftovers(folder.names);

  std::vector<ReplanLine> lines;
  lines.reserve(codes.size());
  std::size_t not_planned = 0;
  bool write_failed = false;
  {
    // The inner block ends the progress line's life here, so its destructor has cleared the
    // terminal line before the table or a diagnostic is printed.
    ProgressLine progress(codes.size(), stderr, isatty(STDERR_FILENO) == 1);
    for (const std::string& code : codes) {
      if (!request.dry_run) {
        CodeText namee{};
        copy_bounded(namee, code);
        clientfiles::ClientFileNames files;
        clientfiles::filenam(namee, files);
        leftovers.remove_for(screens::files_of_client(files, namee));
      }
      ClientReplan client = replan_client(code, returns, {request.long_only, !request.dry_run});
      if (client.line.problem) ++not_planned;
      // A client whose files could not be written carries a problem as well, so it counts in
      // not_planned too.
      write_failed = write_failed || client.write_failed;
      lines.push_back(std::move(client.line));
      progress.done(lines.size());
    }
  }

  int status = kStatusNormal;
  std::string diagnostic;
  if (!request.dry_run) {
    leftovers.remove_for({kReplanTableFile});
    const files::WriteOutcome table = replace_csv(kReplanTableFile, table_csv(lines));
    if (!table.ok()) {
      write_failed = true;
      diagnostic = std::string(kReplanTableFile) + " could not be written: " + table.reason();
    }
  }
  // With SIGPIPE ignored, a reader that closed the pipe makes the write fail instead of killing
  // the process, so the status below is still returned.
  std::signal(SIGPIPE, SIG_IGN);
  // Output is buffered: fputs can succeed and the failure show only at the flush, so both are
  // checked.
  if (!print(table_text(lines) + closing_line(lines, request.dry_run)) || std::fflush(stdout) != 0) {
    write_failed = true;
    if (diagnostic.empty())
      diagnostic = std::string("standard output could not be written: ") + std::strerror(errno);
  }
  if (not_planned > 0 || write_failed) {
    status = write_failed ? kStatusFileNotWritten : kStatusClientNotPlanned;
    // One line, as for every status but 0.
    std::string line = "quorvant: ";
    // With 2 of 300 clients failed and a full disk, the line reads "2 of 300 clients could not be
    // re-planned; replan.csv could not be written: ..." and the status is that of the file.
    if (not_planned > 0)
      line += std::to_string(not_planned) + " of " + std::to_string(codes.size()) +
              (codes.size() == 1 ? " client" : " clients") + " could not be re-planned";
    if (not_planned > 0 && !diagnostic.empty()) line += "; ";
    line += diagnostic;
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  return status;
}

}  // namespace qv::driver
