// Prints random problems with limits on each weight and on groups of weights
// and the ten sets the frontier within them gives, for the independent
// oracle (grouped_frontier_oracle.py) to solve again. Every figure in full
// precision (%.17g).
#include <cstdio>
#include <cstdlib>

#include "optimiser/critical_line.h"
#include "optimiser/frontier_sets.h"
#include "support/grouped_cases.h"

namespace {

void print_vector(const char* label, int n, const qv::AssetVector& v) {
  std::printf("%s", label);
  for (int i = 1; i <= n; ++i) std::printf(" %.17g", v[i]);
  std::printf("\n");
}

}  // namespace

// The first argument, when given, is how many cases of each kind and count
// to print (6 unless told), the second the number of the first.
int main(int argc, char** argv) {
  const unsigned count = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 6u;
  const unsigned first = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 0u;
  for (const qv::testing::GroupKind kind : qv::testing::kGroupKinds)
    for (int n = 2; n <= 9; ++n)
      for (unsigned k = first; k < first + count; ++k) {
        const auto c = qv::testing::grouped_case(n, kind, k);
        const auto& t = c.table;
        const auto result =
            qv::optimiser::sets_within_limits(qv::optimiser::frontier_within_limits(n, t.cov, t.mean, c.limits()));
        std::printf("case %d %d %u %d %d %d\n", n, static_cast<int>(kind), k, static_cast<int>(result.outcome),
                    result.single_mix ? 1 : 0, c.groups.count);
        print_vector("mean", n, t.mean);
        for (int i = 1; i <= n; ++i) print_vector("cov", n, t.cov[i]);
        print_vector("lower", n, t.lower);
        print_vector("upper", n, t.upper);
        std::printf("group");
        for (int i = 1; i <= n; ++i) std::printf(" %d", c.groups.of[i]);
        std::printf("\n");
        std::printf("glower");
        for (int g = 1; g <= c.groups.count; ++g) std::printf(" %.17g", c.groups.lower[g]);
        std::printf("\ngupper");
        for (int g = 1; g <= c.groups.count; ++g) std::printf(" %.17g", c.groups.upper[g]);
        std::printf("\n");
        if (!result.sets.formed) continue;
        for (int s = 1; s <= qv::optimiser::kFrontierSets; ++s) {
          std::printf("set %.17g", result.sets.ret[s]);
          print_vector("", n, result.sets.w[s]);
        }
      }
  return 0;
}
