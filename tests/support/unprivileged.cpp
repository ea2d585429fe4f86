#include "support/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/program_binary.h"

namespace qv::testing {

namespace {
constexpr int kYes = 0;
constexpr int kNo = 1;
constexpr int kCannotDrop = 77;
}  // namespace

std::optional<bool> as_unprivileged_user(const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  // The user the check runs as must be able to start the program.
  open_binary_to_all_users();
  const pid_t pid = ::fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    // Groups first, then the group, then the user: once the user is
    // dropped, nothing else can be.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0 ||
        ::geteuid() == 0)
      ::_exit(kCannotDrop);
    bool answer = false;
    try {
      answer = check();
    } catch (...) {
    }
    ::_exit(answer ? kYes : kNo);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return std::nullopt;
  if (WEXITSTATUS(status) == kYes) return true;
  if (WEXITSTATUS(status) == kNo) return false;
  return std::nullopt;
}

}  // namespace qv::testing
