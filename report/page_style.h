// The page's style sheet, for screen and for print on A4 or Letter.
#pragma once

namespace qv::report {

const char* page_style();

}  // namespace qv::report
