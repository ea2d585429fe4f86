// The command line is read first, so --help, --version and a usage error end
// before the terminal is touched or any file is opened; an import takes the
// folder as a run does, and ends before the terminal is touched. The program has no
// environment variables of its own (the terminal library reads TERM, as it
// must, to know how to draw): it runs on the terminal when standard input is
// one, otherwise on the bytes piped to it.
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/interrupted_replacement.h"
#include "driver/import_command.h"
#include "driver/options.h"
#include "driver/replan.h"
#include "driver/run.h"
#include "import/import_run.h"
#include "files/folder_lock.h"
#include "files/standard_descriptors.h"
#include "model/exit_status.h"
#include "screen/stream_backend.h"
#include "screen/terminal_backend.h"

namespace {

// Help and version text that did not reach standard output (a full disk, a
// closed pipe, no standard output at all) is a failure the caller must
// learn of. A closed pipe fails the write with EPIPE instead of ending the
// process by SIGPIPE, so the line on standard error still says why.
int print_to_standard_output(const std::string& text, bool output_closed) {
  if (output_closed) {
    std::fprintf(stderr, "quorvant: standard output could not be written: %s\n", std::strerror(EBADF));
    return qv::kStatusFileNotWritten;
  }
  std::signal(SIGPIPE, SIG_IGN);
  errno = 0;
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return qv::kStatusNormal;
  std::fprintf(stderr, "quorvant: standard output could not be written: %s\n",
               std::strerror(errno != 0 ? errno : EIO));
  return qv::kStatusFileNotWritten;
}

}  // namespace

int main(int argc, char** argv) {
  // Help and version written to a closed standard output would go nowhere.
  const bool output_closed = ::fcntl(STDOUT_FILENO, F_GETFD) < 0 && errno == EBADF;
  // Before anything is opened, so no file the program writes can take the
  // place of standard error.
  qv::files::open_standard_descriptors();
  const qv::driver::Options options = qv::driver::parse_options(argc, argv);
  switch (options.action) {
    case qv::driver::Action::help:
      return print_to_standard_output(qv::driver::help_text(), output_closed);
    case qv::driver::Action::version:
      return print_to_standard_output(qv::driver::version_text(), output_closed);
    case qv::driver::Action::usage_error:
      // What was wrong first, then how the command line goes.
      if (!options.problem.empty()) std::fprintf(stderr, "quorvant: %s\n", options.problem.c_str());
      std::fputs((options.replan_options   ? qv::driver::replan_usage_text()
                  : options.import_options ? qv::driver::import_usage_text()
                                           : qv::driver::usage_text())
                     .c_str(),
                 stderr);
      return qv::kStatusUsage;
    case qv::driver::Action::import:
    case qv::driver::Action::replan:
    case qv::driver::Action::run:
      break;
  }
  // At a file-size limit a write is to fail with EFBIG, which the run reports
  // like any other failed write, rather than end the process unannounced
  // with a temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  // Taken before the terminal is touched: a run refused here draws nothing.
  const qv::files::FolderLock folder = qv::files::FolderLock::take_current_folder();
  if (folder.state() == qv::files::LockState::busy) {
    std::fprintf(stderr, "%s\n", qv::files::kFolderBusyMessage);
    return qv::kStatusFolderInUse;
  }
  // An import killed half-way left its temporaries: the step it was at is
  // finished, or what it had begun undone. Only a process that holds the
  // folder knows no import is writing them now. A dry run changes nothing.
  const bool dry_run = options.action == qv::driver::Action::replan && options.dry_run;
  if (folder.held() && !dry_run) qv::files::finish_interrupted_replacement(qv::import::replaced_files());
  // An import writes DATAZ and ends; it never starts the screens.
  if (options.action == qv::driver::Action::import) return qv::driver::import_command(options.import);
  // Nor does a re-plan, which holds the folder for its whole batch.
  if (options.action == qv::driver::Action::replan)
    return qv::driver::replan_command({options.replan_codes, options.long_only, options.dry_run});
  auto backend = isatty(STDIN_FILENO) ? qv::screen::make_terminal_backend() : qv::screen::make_stream_backend(STDIN_FILENO);
  return qv::driver::run_program(*backend, {options.long_only, options.settings}, folder.held());
}
