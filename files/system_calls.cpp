#include "files/system_calls.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::files {

namespace {

int exchange_names(const char* one, const char* other) {
  return ::renameat2(AT_FDCWD, one, AT_FDCWD, other, RENAME_EXCHANGE);
}

// Filled in before the program runs, so even a signal handler's write finds
// it ready.
constinit SystemCalls g_calls{::write, ::fdatasync, std::rename, exchange_names, ::fsync, ::link, ::lstat, ::fstat};
}  // namespace

SystemCalls operating_system_calls() {
  return {::write, ::fdatasync, std::rename, exchange_names, ::fsync, ::link, ::lstat, ::fstat};
}

SystemCalls& system_calls() { return g_calls; }

}  // namespace qv::files
