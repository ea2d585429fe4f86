// What a test leaves outside its own process (a tmux server with the program
// running in it, a scratch folder) is cleared away even when the test
// process is killed, as CTest does at a time-out, so no destructor runs. A
// watcher process, started at the first registration and outside the test's
// process tree, holds the commands registered and not withdrawn; when the
// test process ends, however it ends, its pipe to the watcher closes and the
// watcher runs them: tmux servers first, then folders.
#pragma once

#include <filesystem>
#include <string>

namespace qv::testing::leftovers {

// Registers the removal of `folder` and returns its ticket.
int remove_folder(const std::filesystem::path& folder);
// Registers the end of the tmux server on socket `socket_name` (tmux -L),
// its socket file `socket_path` included, and returns its ticket. The
// program in its pane is ended first and waited for, when `records` (a
// TmuxSession's records folder) says it runs: its process id in "pid" and no
// exit status in "status" yet.
int end_tmux_server(const std::string& socket_name, const std::filesystem::path& socket_path,
                    const std::filesystem::path& records);
// Withdraws a registration once the test has cleared the thing itself.
void done(int ticket);

// Quotes a word for the POSIX shell.
std::string shell_quoted(const std::string& word);

}  // namespace qv::testing::leftovers
