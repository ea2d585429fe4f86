#include "files/system_calls.h"

#include <cstdio>
#include <unistd.h>

namespace qv::files {

namespace {
// Filled in before the program runs, so even a signal handler's write finds
// it ready.
constinit SystemCalls g_calls{::write, ::fdatasync, std::rename, ::fsync};
}  // namespace

SystemCalls operating_system_calls() { return {::write, ::fdatasync, std::rename, ::fsync}; }

SystemCalls& system_calls() { return g_calls; }

}  // namespace qv::files
