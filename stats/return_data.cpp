// Placeholder: the return data reader is not written yet.
#include "stats/return_data.h"

namespace qv::stats {
void apply_return_data(const std::vector<std::string>&, WorkingState&) {}
void subdisk(WorkingState& ws, screen::Screen&) { ws.wght = static_cast<count_t>(ws.obvs - 1); }
}  // namespace qv::stats
