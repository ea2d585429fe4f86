// The CLIENT SETTINGS screen: each investment's least and most weight, the
// money held in it and its price, then the money market held, new money and
// a target risk or return. Shown in a full run after the correlation matrix,
// before the client files are written, when the run was asked for it or the
// client already has settings; the plan then keeps within the limits.
#pragma once

#include "screens/run_context.h"

namespace qv::screens {

// Whether the run shows the settings screen: a full run started with the
// settings option, or one whose client has a settings file (code5).
bool shows_client_settings(const RunContext& ctx);

// When the run shows it: the screen, every field entered and checked until
// the whole set is taken, then ctx.settings set and the screen captured.
// Each field starts with the client's stored figure, or blank when the
// settings file has none or holds none the screen can take (line 24 then
// says so until the screen is complete, and the file as read is to be kept
// as the ".old" file).
void client_settings(RunContext& ctx);

}  // namespace qv::screens
