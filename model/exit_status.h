// The statuses the program ends with, for scripts that run it.
#pragma once

namespace qv {

// The normal end, ALT-X, a missing or refused return data file, a plan that
// cannot be formed: the run ended as it meant to, having said why.
inline constexpr int kStatusNormal = 0;
// Keys read from a script ran out while the program waited for one.
inline constexpr int kStatusInputEnded = 1;
// The program was started with options it does not take.
inline constexpr int kStatusUsage = 2;
// Something the run should have kept could not be written: a client file,
// a screen image for alocdump once the file was opened, the report page.
inline constexpr int kStatusFileNotWritten = 3;
// An error inside the program.
inline constexpr int kStatusInternalError = 70;

}  // namespace qv
