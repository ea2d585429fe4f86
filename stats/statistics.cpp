// Placeholder: the statistics engine is not written yet.
#include "stats/statistics.h"

namespace qv::stats {
void subavg(WorkingState&) {}
void xspavg(WorkingState&) {}
void xtblavg(WorkingState&) {}
void xbeta(WorkingState&) {}
void xalpha(WorkingState&) {}
void subvar(WorkingState&) {}
void subcor(WorkingState&) {}
}  // namespace qv::stats
