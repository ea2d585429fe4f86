// The shades of the investments in the weights drawing, its legend and the
// tables' swatches. Each investment has a base colour of its own lightness
// and a hatching of its own, so that the series stay apart printed in grey
// or seen without colour: ten lightnesses at least 8 L* apart, ten patterns.
#pragma once

#include <cstddef>
#include <string>

namespace qv::report {

// Appends the hidden drawing that defines the ten hatchings ("hatch-0" to
// "hatch-9"), once in a page, before anything that fills with them.
void append_series_hatchings_svg(std::string& out);

// The fill of investment i (0-based): its hatching.
std::string series_fill(std::size_t i);

// The colours for a name written on investment i's fill: the text, and the
// halo around it that keeps it clear of the hatching.
const char* series_label_colour(std::size_t i);
const char* series_base_colour(std::size_t i);

// A small square of investment i's fill, for a legend or a table row.
std::string series_swatch(std::size_t i);

}  // namespace qv::report
