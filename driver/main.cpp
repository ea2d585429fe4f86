// The program has no environment variables of its own (the terminal library
// reads TERM, as it must, to know how to draw): it runs on the terminal when
// standard input is one, otherwise on the bytes piped to it.
#include <csignal>
#include <unistd.h>

#include "driver/program.h"
#include "screen/stream_backend.h"
#include "screen/terminal_backend.h"

int main() {
  // At a file-size limit a write is to fail with EFBIG, which the run reports
  // like any other failed write, rather than end the process unannounced
  // with a temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  auto backend = isatty(STDIN_FILENO) ? qv::screen::make_terminal_backend() : qv::screen::make_stream_backend(STDIN_FILENO);
  return qv::driver::run_program(*backend);
}
