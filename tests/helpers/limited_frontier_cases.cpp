// Prints random problems with limits on each weight and the ten sets the
// frontier within the limits gives for them, for the independent oracle
// (limited_frontier_oracle.py) to solve again. Every figure in full
// precision (%.17g).
#include <cstdio>

#include "optimiser/critical_line.h"
#include "optimiser/frontier_sets.h"
#include "support/limited_cases.h"

namespace {

void print_vector(const char* label, int n, const qv::AssetVector& v) {
  std::printf("%s", label);
  for (int i = 1; i <= n; ++i) std::printf(" %.17g", v[i]);
  std::printf("\n");
}

}  // namespace

int main() {
  using qv::testing::LimitKind;
  const LimitKind kinds[] = {LimitKind::loose, LimitKind::some_fixed, LimitKind::minimums_whole,
                             LimitKind::maximums_whole, LimitKind::tight, LimitKind::filled_exactly};
  for (const LimitKind kind : kinds)
    for (int n = 2; n <= 9; ++n)
      for (unsigned k = 0; k < 6; ++k) {
        const auto c = qv::testing::limited_case(n, kind, k);
        const auto result = qv::optimiser::sets_within_limits(
            qv::optimiser::frontier_within_limits(c.n, c.cov, c.mean, {c.lower, c.upper}));
        std::printf("case %d %d %u %d %d\n", n, static_cast<int>(kind), k, static_cast<int>(result.outcome),
                    result.single_mix ? 1 : 0);
        print_vector("mean", n, c.mean);
        for (int i = 1; i <= n; ++i) print_vector("cov", n, c.cov[i]);
        print_vector("lower", n, c.lower);
        print_vector("upper", n, c.upper);
        if (!result.sets.formed) continue;
        for (int s = 1; s <= qv::optimiser::kFrontierSets; ++s) {
          std::printf("set %.17g", result.sets.ret[s]);
          print_vector("", n, result.sets.w[s]);
        }
      }
  return 0;
}
