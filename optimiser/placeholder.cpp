// Placeholder: the optimiser is not written yet.
#include "optimiser/plan.h"

namespace qv::optimiser {
void portman(PlanContext&) {}
void model(PlanContext&) {}
}  // namespace qv::optimiser
