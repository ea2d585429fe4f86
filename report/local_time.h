// The run's date and time for the report: local time in ISO 8601 with the
// offset from UTC, such as 2026-12-22T03:20:16+00:00, for the page's
// machine-readable date; and the same as a person writes it, such as
// 22 December 2026, 03:20 UTC, for its reader.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace qv::report {

// `when` in the local time zone.
std::string iso8601_local_time(std::time_t when);

// The current local time.
std::string iso8601_local_time_now();

// An ISO 8601 local time as iso8601_local_time writes it, as a person writes
// it: the day, the month's name, the year, the time to the minute and the
// zone. The zone is the local zone's name when the local zone had that
// offset at that moment ("UTC", "CET", "EST"), else the offset from UTC
// ("UTC+05:30"). A text of any other form is given back as it is.
std::string written_time(std::string_view iso8601);

}  // namespace qv::report
