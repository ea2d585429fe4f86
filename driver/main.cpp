// The command line is read first, so --help, --version and a usage error end
// before the terminal is touched or any file is opened. The program has no
// environment variables of its own (the terminal library reads TERM, as it
// must, to know how to draw): it runs on the terminal when standard input is
// one, otherwise on the bytes piped to it.
#include <csignal>
#include <unistd.h>

#include <cstdio>

#include "driver/options.h"
#include "driver/program.h"
#include "screen/stream_backend.h"
#include "screen/terminal_backend.h"

int main(int argc, char** argv) {
  const qv::driver::Options options = qv::driver::parse_options(argc, argv);
  switch (options.action) {
    case qv::driver::Action::help:
      std::fputs(qv::driver::help_text().c_str(), stdout);
      return 0;
    case qv::driver::Action::version:
      std::fputs(qv::driver::version_text().c_str(), stdout);
      return 0;
    case qv::driver::Action::usage_error:
      std::fputs(qv::driver::usage_text().c_str(), stderr);
      return 2;
    case qv::driver::Action::run:
      break;
  }
  // At a file-size limit a write is to fail with EFBIG, which the run reports
  // like any other failed write, rather than end the process unannounced
  // with a temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  auto backend = isatty(STDIN_FILENO) ? qv::screen::make_terminal_backend() : qv::screen::make_stream_backend(STDIN_FILENO);
  return qv::driver::run_program(*backend, options.long_only);
}
