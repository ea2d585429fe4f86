/*
 * Compares two byte strings in full, line endings included because the golden file is read in
 * binary mode, and turns the first differing offset into a screen and line position.
 */
#include "support/golden.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/scratch_dir.h"

namespace qv::testing {

std::string compare_with_golden(const std::string& golden_name, const std::string& actual) {
  const auto path = source_dir() / "tests" / "golden" / golden_name;
  const char* update = std::getenv("QUORVANT_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return "no golden file " + golden_name;
  std::ostringstream s;
  s << in.rdbuf();
  const std::string expected = s.str();
  if (expected == actual) return {};
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  std::ostringstream why;
  why << golden_name << ": " << actual.size() << " bytes, golden " << expected.size() << "; first difference at byte "
      << at << " (screen " << at / 1968 + 1 << ", line " << (at % 1968) / 82 + 1 << ")\n  golden: "
      << expected.substr(at - at % 82, 80) << "\n  actual: " << actual.substr(at - at % 82, 80);
  return why.str();
}

}  // namespace qv::testing
