// The calls through which the file layer changes what is on disk, and the
// looks at a file that decide how it is replaced. They are reached through
// one table so that a test can stand in for them: record the order of
// writes, flushes, renames, swaps, links and folder syncs, or make one fail
// as a full disk or a failing disk would. The program itself never changes
// the table.
#pragma once

#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace qv::files {

struct SystemCalls {
  ssize_t (*write)(int fd, const void* bytes, std::size_t length);
  int (*fdatasync)(int fd);                          // a file's data to the disk
  int (*rename)(const char* from, const char* to);   // a new file takes its name
  int (*exchange)(const char* one, const char* other);  // two names swap their files at once
  int (*fsync)(int fd);                              // a folder's names to the disk
  int (*link)(const char* existing, const char* name);  // a second name for a file
  int (*lstat)(const char* path, struct stat* st);   // what stands at a name, a link itself
  int (*fstat)(int fd, struct stat* st);             // what an open file is
};

// The table in use; the operating system's own calls unless a test put
// others in.
SystemCalls& system_calls();

// The operating system's own calls, for a test to put back or to forward to.
SystemCalls operating_system_calls();

}  // namespace qv::files
