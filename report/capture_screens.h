// The screens of a capture file ("alocdump"), for the report's appendix: a
// run of images of 24 lines each, every line ending in CR LF.
#pragma once

#include <string_view>
#include <vector>

#include "report/run_report.h"

namespace qv::report {

// The images in `bytes`, in order, each as its lines without line ends. A
// last image cut short (a run killed during a capture) keeps the lines it
// has.
std::vector<CapturedScreen> screens_from_capture(std::string_view bytes);

}  // namespace qv::report
