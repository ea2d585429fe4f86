#include "report/series_shades.h"

#include <array>

#include "report/page_text.h"

namespace qv::report {

namespace {

struct Shade {
  const char* base;     // the colour under the hatching
  const char* hatch;    // the pattern's lines in an 8 x 8 tile, as SVG path data; empty for none
  bool light;           // a light base: dark lines and text on it, else white
};

// Lightness (L*) 20, 76, 52, 92, 36, 68, 28, 84, 44, 60: the first three,
// the commonest, lie farthest apart.
constexpr std::array<Shade, 10> kShades = {{
    {"#163156", "", false},                                      // solid
    {"#f0af41", "M-2 2L2 -2M0 8L8 0M6 10L10 6", true},           // rising diagonals
    {"#358c60", "M-2 6L2 10M0 0L8 8M6 -2L10 2", false},          // falling diagonals
    {"#dee9f5", "M0 4H8", true},                                 // horizontal lines
    {"#9a2d36", "M4 0V8", false},                                // vertical lines
    {"#e98f68", "M0 4H8M4 0V8", true},                           // a grid
    {"#3f424a", "M0 0L8 8M0 8L8 0", false},                      // crossed diagonals
    {"#b7dca4", "M3 4A1 1 0 1 0 5 4A1 1 0 1 0 3 4", true},       // dots
    {"#8053ac", "M0 2H8M0 6H8", false},                          // close horizontal lines
    {"#a88f13", "M2 0V8M6 0V8", true},                           // close vertical lines
}};

const Shade& shade(std::size_t i) { return kShades[i % kShades.size()]; }

}  // namespace

void append_series_hatchings_svg(std::string& out) {
  out += "<svg class=\"hatchings\" width=\"0\" height=\"0\" aria-hidden=\"true\"><defs>\n";
  for (std::size_t i = 0; i < kShades.size(); ++i) {
    const Shade& s = kShades[i];
    append(out, "<pattern id=\"hatch-", std::to_string(i),
           "\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\"><rect width=\"8\" height=\"8\" fill=\"", s.base,
           "\"/>");
    if (*s.hatch != '\0')
      append(out, "<path d=\"", s.hatch, "\" fill=\"none\" stroke=\"", s.light ? "#1c2430" : "#ffffff",
             "\" stroke-opacity=\"0.55\" stroke-width=\"1.2\"/>");
    out += "</pattern>\n";
  }
  out += "</defs></svg>\n";
}

std::string series_fill(std::size_t i) { return "url(#hatch-" + std::to_string(i % kShades.size()) + ")"; }

const char* series_label_colour(std::size_t i) { return shade(i).light ? "#1c2430" : "#ffffff"; }

const char* series_base_colour(std::size_t i) { return shade(i).base; }

std::string series_swatch(std::size_t i) {
  return "<svg class=\"swatch\" viewBox=\"0 0 14 14\" aria-hidden=\"true\"><rect width=\"14\" height=\"14\" fill=\"" +
         series_fill(i) + "\"/></svg>";
}

}  // namespace qv::report
