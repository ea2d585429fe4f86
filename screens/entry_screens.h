// The screens of the run before the statistics: the splash screen and the
// client code, the title, the number of investments and their names.
#pragma once

#include "screens/run_context.h"

namespace qv::screens {

void strt(RunContext& ctx);
void savstrt(RunContext& ctx);
void title(RunContext& ctx);
void count_entry(RunContext& ctx);
void names_entry(RunContext& ctx);

}  // namespace qv::screens
