// The system calls through which the screen reaches the terminal and the key
// stream, each carried on across a signal that interrupts it (a resize, a
// stop and continue), so no caller sees EINTR.
#pragma once

#include <poll.h>
#include <sys/types.h>

#include <cstddef>

namespace qv::screen::terminal_io {

// Writes all `length` bytes; stops early only when the file cannot take
// more (the terminal is gone). Safe in a signal handler.
void write_all(int fd, const char* bytes, std::size_t length);

// One read(2) of up to `size` bytes: the count, 0 at the end of input, -1
// with errno set on a failure other than an interruption.
ssize_t read_some(int fd, char* bytes, std::size_t size);

// poll(2) for at most `timeout_ms` (-1: no limit) in all, resumed after an
// interruption with the time left: the number of ready files, 0 at the
// time-out, -1 with errno set on a failure.
int wait_ready(pollfd* fds, nfds_t count, int timeout_ms);

}  // namespace qv::screen::terminal_io
