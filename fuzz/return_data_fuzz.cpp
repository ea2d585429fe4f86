// Feeds arbitrary bytes to the return data reader as the content of "DATAZ",
// split into lines as the file reader splits them, and runs the statistics
// on what it read: nothing may overrun, crash or divide by zero.
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "clientfiles/dos_text.h"
#include "model/working_state.h"
#include "stats/return_data.h"
#include "stats/statistics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  qv::WorkingState ws;
  ws.vbls = 4;
  ws.obvs = 10;
  const char* names[] = {"S&P  ", "ALPHA", "BETA ", "ALPHA"};
  for (int k = 1; k <= ws.vbls; ++k) std::snprintf(ws.tmnam[k], sizeof ws.tmnam[k], "%s", names[k - 1]);
  qv::stats::apply_return_data(qv::split_dos_text(bytes), ws);
  qv::stats::subavg(ws);
  qv::stats::xbeta(ws);
  qv::stats::xalpha(ws);
  qv::stats::subvar(ws);
  qv::stats::subcor(ws);
  return 0;
}
