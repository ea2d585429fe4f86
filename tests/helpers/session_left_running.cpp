// A test process that is killed mid-test: it makes a scratch folder, runs the
// program in tmux there, writes where everything is to the file named by its
// one argument (the scratch folder, the pane's records folder, the tmux
// socket name and the program's process id, a line each), then waits to be
// killed.
#include <unistd.h>

#include <fstream>

#include "support/scratch_dir.h"
#include "support/tmux_session.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  qv::testing::ScratchDir dir;
  qv::testing::TmuxSession session(dir.path());
  if (!session.wait_for("CLIENT FILE CODE")) return 1;
  const int pid = session.program_pid();
  {
    std::ofstream report(std::string(argv[1]) + ".part");
    report << dir.path().string() << "\n"
           << session.control_dir().string() << "\n"
           << session.server_name() << "\n"
           << pid << "\n";
  }
  std::rename((std::string(argv[1]) + ".part").c_str(), argv[1]);
  for (;;) pause();
}
