#include "report/local_time.h"

#include <cstdio>
#include <cstdlib>

namespace qv::report {

std::string iso8601_local_time(std::time_t when) {
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return {};
  // tm_gmtoff is the zone's offset east of UTC at that moment, summer time
  // included.
  const long offset = local.tm_gmtoff;
  const long minutes = std::labs(offset) / 60;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+',
                minutes / 60, minutes % 60);
  return text;
}

std::string iso8601_local_time_now() { return iso8601_local_time(std::time(nullptr)); }

}  // namespace qv::report
