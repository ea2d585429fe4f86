// Descriptors 0, 1 and 2 are standard input, output and error to every
// library and to the program's own messages. A process started with one of
// them closed would hand that number to the next file it opens, and a
// message meant for standard error would land in that file.
#pragma once

namespace qv::files {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Called
// first thing, before anything else is opened. False when one of them could
// not be filled.
bool open_standard_descriptors();

}  // namespace qv::files
