// The names file as the defaults of the count and name entries: any bytes as
// the file's content must leave every name and the count text terminated
// within its array.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "clientfiles/dos_text.h"
#include "clientfiles/record_parsing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = qv::split_dos_text(std::string_view(reinterpret_cast<const char*>(data), size));
  qv::WorkingState ws;
  std::memset(ws.varnam, 'X', sizeof ws.varnam);
  std::memset(ws.yno, 'X', sizeof ws.yno);
  qv::clientfiles::apply_names_defaults(lines, ws);
  for (int f = 1; f <= qv::kMaxInvestments; ++f)
    if (std::memchr(ws.varnam[f], '\0', sizeof ws.varnam[f]) == nullptr) __builtin_trap();
  if (std::memchr(ws.yno, '\0', sizeof ws.yno) == nullptr) __builtin_trap();
  // Element 0 is not the names file's.
  if (ws.varnam[0][0] != 'X') __builtin_trap();
  return 0;
}
