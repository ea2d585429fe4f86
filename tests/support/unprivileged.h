// Runs a check as a user without privileges, so that file permissions hold:
// the tests may run as root, which reads and writes whatever it likes.
#pragma once

#include <functional>
#include <optional>

namespace qv::testing {

// The user and group "nobody" take the place of root.
inline constexpr unsigned kUnprivilegedId = 65534;

// The check's answer, run in a forked child that has dropped to
// kUnprivilegedId when the tests run as root (directly otherwise). No value
// when the privileges cannot be dropped or the child does not answer: the
// caller skips. The folder the check works in must be open to that user.
std::optional<bool> as_unprivileged_user(const std::function<bool()>& check);

}  // namespace qv::testing
