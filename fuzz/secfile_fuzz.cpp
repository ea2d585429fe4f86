// The plan's inputs from the names, returns and deviations files: any bytes
// as a file's content give terminated names, a count within int's range, and
// values in elements 1..10 only.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "clientfiles/dos_text.h"
#include "clientfiles/record_parsing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = qv::split_dos_text(std::string_view(reinterpret_cast<const char*>(data), size));
  qv::PlanState plan;
  std::memset(plan.data.a_str, 'X', sizeof plan.data.a_str);
  plan.data.retin[0] = plan.data.retin[11] = plan.data.retin[12] = 42.0f;
  qv::clientfiles::apply_names_to_plan(lines, plan);
  qv::clientfiles::apply_numbers(lines, plan.data.retin);
  for (int f = 1; f <= qv::kMaxInvestments; ++f)
    if (std::memchr(plan.data.a_str[f], '\0', sizeof plan.data.a_str[f]) == nullptr) __builtin_trap();
  if (plan.data.a_str[0][0] != 'X' || plan.data.a_str[11][0] != 'X') __builtin_trap();
  if (plan.data.retin[0] != 42.0f || plan.data.retin[11] != 42.0f || plan.data.retin[12] != 42.0f) __builtin_trap();
  return 0;
}
