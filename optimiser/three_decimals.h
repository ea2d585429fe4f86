// The three-decimal form in which figures pass through the client files.
#pragma once

#include <string>

namespace qv::optimiser {

// `value` as "%6.3f" writes it, whatever its size.
std::string three_decimal_text(double value);
// The value that text reads back as.
double three_decimal(double value);

}  // namespace qv::optimiser
