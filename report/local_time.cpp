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

namespace {

// The digits at [at, at + count) of `text` as a number, or -1.
long digits_at(std::string_view text, std::size_t at, std::size_t count) {
  long value = 0;
  if (at + count > text.size()) return -1;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Days from 1970-01-01 to the given date of the Gregorian calendar.
long days_from_civil(long y, long m, long d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

}  // namespace

std::string written_time(std::string_view iso) {
  // YYYY-MM-DDTHH:MM:SS+HH:MM
  if (iso.size() != 25 || iso[4] != '-' || iso[7] != '-' || iso[10] != 'T' || iso[13] != ':' || iso[16] != ':' ||
      (iso[19] != '+' && iso[19] != '-') || iso[22] != ':')
    return std::string(iso);
  const long year = digits_at(iso, 0, 4), month = digits_at(iso, 5, 2), day = digits_at(iso, 8, 2);
  const long hour = digits_at(iso, 11, 2), minute = digits_at(iso, 14, 2), second = digits_at(iso, 17, 2);
  const long offset_hours = digits_at(iso, 20, 2), offset_minutes = digits_at(iso, 23, 2);
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 60 || offset_hours < 0 || offset_minutes < 0 || offset_minutes > 59)
    return std::string(iso);
  const long offset = (iso[19] == '-' ? -1 : 1) * (offset_hours * 3600 + offset_minutes * 60);

  // The zone's name, where the local zone had this offset at this moment;
  // a zone whose name is only its offset ("+0530") is written as one.
  std::string zone;
  const std::time_t when =
      static_cast<std::time_t>(days_from_civil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offset);
  std::tm local{};
  if (localtime_r(&when, &local) != nullptr && local.tm_gmtoff == offset && local.tm_zone != nullptr &&
      local.tm_zone[0] != '\0' && local.tm_zone[0] != '+' && local.tm_zone[0] != '-')
    zone = local.tm_zone;
  if (zone.empty()) zone = offset == 0 ? "UTC" : "UTC" + std::string(iso.substr(19, 6));

  char text[96];
  std::snprintf(text, sizeof text, "%ld %s %04ld, %02ld:%02ld ", day, kMonths[month - 1], year, hour, minute);
  return text + zone;
}

}  // namespace qv::report
