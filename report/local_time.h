// The run's date and time for the report: local time in ISO 8601 with the
// offset from UTC, such as 2026-12-22T03:20:16+00:00.
#pragma once

#include <ctime>
#include <string>

namespace qv::report {

// `when` in the local time zone.
std::string iso8601_local_time(std::time_t when);

// The current local time.
std::string iso8601_local_time_now();

}  // namespace qv::report
