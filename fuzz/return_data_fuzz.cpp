// Feeds arbitrary bytes to the return data reader as the content of "DATAZ",
// split into lines as the file reader splits them, and runs the statistics
// on what it read: nothing may overrun, crash or divide by zero, and every
// name listed for the name fields is one they accept.
#include <cstdint>
#include <cstdio>
#include <string>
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
  const qv::stats::ReturnRecords records = qv::stats::take_return_records(qv::split_dos_text(bytes));
  // Every name the help lists must be one the check accepts.
  for (const std::string& name : qv::stats::typable_names(records))
    if (!qv::stats::holds_name(records, name.c_str())) __builtin_trap();
  qv::stats::subdisk(records, ws);
  qv::stats::record_statistics(qv::stats::statistics(qv::stats::returns_of(ws)), ws);
  return 0;
}
