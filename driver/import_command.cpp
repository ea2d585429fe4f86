#include "driver/import_command.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "import/import_run.h"
#include "model/exit_status.h"

namespace qv::driver {

int import_command(const import::ImportSettings& settings) {
  import::ImportOutcome outcome;
  try {
    outcome = import::run_import(settings);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvant: %s\n", e.what());
    return qv::kStatusInternalError;
  }
  switch (outcome.result) {
    case import::ImportResult::written:
      for (const std::string& warning : outcome.warnings) std::fprintf(stderr, "quorvant: %s\n", warning.c_str());
      // DATAZ stands written whatever becomes of its summary; a summary lost
      // to a full disk or a closed pipe is said, not taken for a failure.
      std::signal(SIGPIPE, SIG_IGN);
      errno = 0;
      if (std::fputs(outcome.out.c_str(), stdout) < 0 || std::fflush(stdout) != 0)
        std::fprintf(stderr, "quorvant: DATAZ was written, but its summary could not be written: %s\n",
                     std::strerror(errno != 0 ? errno : EIO));
      return qv::kStatusNormal;
    case import::ImportResult::bad_input:
      std::fprintf(stderr, "quorvant: %s\n", outcome.error.c_str());
      return qv::kStatusBadImport;
    case import::ImportResult::not_written:
      break;
  }
  std::fprintf(stderr, "quorvant: %s\n", outcome.error.c_str());
  return qv::kStatusFileNotWritten;
}

}  // namespace qv::driver
