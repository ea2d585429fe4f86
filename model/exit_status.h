// The statuses the program ends with, for scripts that run it. Every status
// but the normal one comes with one line on standard error that says what
// failed and why.
#pragma once

namespace qv {

// The normal end, ALT-X, a plan that cannot be formed: the run ended as it
// meant to, having said why on screen.
inline constexpr int kStatusNormal = 0;
// Keys read from a script ran out while the program waited for one.
inline constexpr int kStatusInputEnded = 1;
// The program was started with options it does not take.
inline constexpr int kStatusUsage = 2;
// Something the run should have kept could not be written or read back: a
// client file, a screen image for alocdump once the file was opened, the
// report page, the output of --help or --version, an imported DATAZ.
inline constexpr int kStatusFileNotWritten = 3;
// The return data file DATAZ is missing or cannot be used.
inline constexpr int kStatusNoReturnData = 4;
// An import's CSV cannot be read or holds data that cannot be imported: no
// usable return data came of it.
inline constexpr int kStatusBadImport = kStatusNoReturnData;
// Another run holds the current folder.
inline constexpr int kStatusFolderInUse = 5;
// A re-plan could not plan one of its clients (its line of the table says
// why); the others were re-planned.
inline constexpr int kStatusClientNotPlanned = 6;
// An error inside the program.
inline constexpr int kStatusInternalError = 70;

}  // namespace qv
