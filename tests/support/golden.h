// Compares a produced file with a golden copy under tests/golden/. With
// QUORVANT_UPDATE_GOLDEN=1 in the test's environment the golden copy is
// rewritten instead (check the difference by eye before committing it).
#pragma once

#include <string>

namespace qv::testing {

// Empty when `actual` equals the golden file's bytes, else a description of
// the first difference.
std::string compare_with_golden(const std::string& golden_name, const std::string& actual);

}  // namespace qv::testing
