// The shading of a correlation in the heat map: white at 0, blue towards -1,
// red towards +1, and darker the stronger the correlation whatever its sign,
// so that the strength still reads in grey scale (the sign is in the number).
#pragma once

#include <string>

namespace qv::report {

struct RgbColour {
  int red, green, blue;  // 0..255
};

// The shade of `correlation`; values beyond -1 and +1 take the end shades,
// and a correlation without a value is a light grey.
RgbColour correlation_colour(double correlation);

// "#rrggbb"
std::string css_colour(const RgbColour& colour);

// Relative luminance (0 black .. 1 white) as grey-scale printing sees it.
double luminance(const RgbColour& colour);

// Whether text on this shade is to be white rather than black.
bool needs_light_text(const RgbColour& colour);

}  // namespace qv::report
