/*
 * Draws portfolio weights as SVG text: a chart of upright stacked bars, and one lying bar for a
 * single portfolio. Both filter weights through the same test, keep a running total to place each
 * segment, and collect the names apart so that they are written after the rectangles. The fills
 * only refer to patterns by id, so the page must also hold the hatchings' definitions. Names
 * arrive as HTML and are written unescaped.
 */
#include "report/weight_bars.h"

#include <algorithm>
#include <cmath>

#include "report/axis_scale.h"
#include "report/html_text.h"
#include "report/label_placement.h"
#include "report/series_shades.h"
#include "report/page_text.h"
#include "report/svg_number.h"

namespace qv::report {

namespace {
// A view box about as wide as the frontier drawings', for the same text sizes.
constexpr double kWidth = 480;
constexpr double kHeight = 260;
constexpr double kLeft = 52;
constexpr double kRight = 470;
constexpr double kTop = 10;
constexpr double kBottom = 206;
// The largest size the style sheet gives the segments' names (in print).
constexpr double kLabelFont = 13.5;
// A weight the screen shows as 0.00 or -0.00 is no short position: it is not
// drawn, and it does not take the axis below 0.
constexpr double kShownAsZero = 0.005;

// The parts of the drawing that are the same for any weights, written once.
struct FrameTexts {
  SvgNumber tick_left{kLeft - 5}, right{kRight}, y_label{kLeft - 8}, number_y{kBottom + 18};
  // Ends inside the open quote of aria-labelledby, so the caller must append the id and "-title"
  // next.
  std::string opening = joined("<svg class=\"chart weight-bars\" viewBox=\"0 0 ", SvgNumber(kWidth), " ",
                               SvgNumber(kHeight), "\" role=\"img\" aria-labelledby=\"");
  std::string axis_titles =
      joined("<text class=\"axis-title\" x=\"", SvgNumber((kLeft + kRight) / 2), "\" y=\"", SvgNumber(kHeight - 12),
             "\">Optimum portfolio</text>\n<text class=\"axis-title\" transform=\"translate(15 ",
             SvgNumber((kTop + kBottom) / 2), ") rotate(-90)\">Weight (%)</text>\n");
};

// Built on the first call and shared by later ones; nothing in it may depend on the weights or the
// id.
const FrameTexts& frame_texts() {
  static const FrameTexts texts;
  return texts;
}

// Only the negative side has a tolerance: -0.004 is left out, while -0.005 and 0.004 are drawn.
// NaN and infinities fail too, which keeps them out of the running totals.
bool drawn(double weight) { return std::isfinite(weight) && !(weight < 0 && weight > -kShownAsZero) && weight != 0; }

}  // namespace

std::string weight_bars_svg(const std::vector<std::string>& names_html,
                            const std::vector<std::vector<double>>& weights_pct, const std::string& id) {
  if (weights_pct.empty()) return {};
  // The axis covers at least 0 to 100. Gains and shorts are summed apart, so a bar of 130 and -30
  // needs -30 to 130, not their net 100.
  double top = 100, bottom = 0;
  for (const auto& bar : weights_pct) {
    double up = 0, down = 0;
    for (double w : bar) {
      if (!drawn(w)) continue;
      (w > 0 ? up : down) += w;
    }
    top = std::max(top, up);
    bottom = std::min(bottom, down);
  }
  // Weights that add up to 100 but for rounding (or for a weight shown as
  // -0.00 beside them) keep the axis at 100; what is over it does not show.
  if (top < 100 + kShownAsZero) top = 100;
  const auto scale = round_scale(bottom, top, 5);
  if (!scale) return {};
  // SVG's y grows downwards, so the low end maps to kBottom and the high end to kTop.
  const LinearMap y{scale->low, scale->high, kBottom, kTop};
  // Four portfolios get slots of 418 / 4 = 104.5 units and bars 73.15 wide; the remaining 30
  // percent is the gap.
  const double slot = (kRight - kLeft) / static_cast<double>(weights_pct.size());
  const double bar_width = slot * 0.7;

  // The bars' own measures, the same for every bar.
  const SvgNumber width_text(bar_width);
  const FrameTexts& frame = frame_texts();

  std::string out;
  out.reserve(16 * 1024);
  append(out, frame.opening, id, "-title\">\n<title id=\"", id, "-title\">Weights of the optimum portfolios</title>\n");
  for (double t : scale->ticks) {
    const SvgNumber py(y(t));
    append(out, "<g class=\"tick-y", t == 0 ? " zero" : "", "\"><line x1=\"", frame.tick_left, "\" y1=\"", py,
           "\" x2=\"", frame.right, "\" y2=\"", py, "\"/><text x=\"", frame.y_label, "\" y=\"", SvgNumber(y(t) + 4),
           "\">", tick_label(*scale, t), "</text></g>\n");
  }
  // SVG paints later elements over earlier ones, so a bar's names wait here until all its
  // rectangles are out, or the next segment could cover them.
  std::string labels;
  for (std::size_t k = 0; k < weights_pct.size(); ++k) {
    const double centre = kLeft + slot * (static_cast<double>(k) + 0.5);
    const SvgNumber centre_text(centre), x0_text(centre - bar_width / 2);
    out += "<g class=\"bar\">\n";
    double up = 0, down = 0;
    labels.clear();
    const auto& bar = weights_pct[k];
    for (std::size_t i = 0; i < bar.size(); ++i) {
      const double w = bar[i];
      if (!drawn(w)) continue;
      // Each segment starts where the last of its sign ended: 60, -20, 50 give 0 to 60, 0 to -20
      // and 60 to 110.
      const double from = w > 0 ? up : down;
      const double to = from + w;
      (w > 0 ? up : down) = to;
      // A negative segment ends lower than it starts, and a rectangle needs its upper edge and a
      // height that is not negative.
      const double y_top = std::min(y(from), y(to));
      const double height = std::fabs(y(to) - y(from));
      append(out, "<rect class=\"segment\" fill=\"", series_fill(i), "\" x=\"", x0_text, "\" y=\"", SvgNumber(y_top),
             "\" width=\"", width_text, "\" height=\"", SvgNumber(height), "\"/>\n");
      const std::string name = i < names_html.size() ? names_html[i] : std::to_string(i + 1);
      // The name across the segment where it fits, else up it where the
      // segment is tall enough.
      const double name_width = text_width(shown_length(name), kLabelFont);
      // Across needs a height of 16.5 units. On an axis of 0 to 100 a percent is 1.96 units, so 9
      // percent (17.64) is enough and 8 (15.68) is not.
      const bool across = height >= kLabelFont + 3 && name_width <= bar_width - 4;
      const bool upright = !across && bar_width >= kLabelFont + 3 && name_width <= height - 4;
      if (across || upright) {
        // Text is placed by its baseline, so 0.35 of the font size moves it to look centred;
        // turned upright, that shift goes into x instead of y.
        const SvgNumber middle_y(y_top + height / 2);
        append(labels, "<text class=\"segment-label\" fill=\"", series_label_colour(i), "\" stroke=\"",
               series_base_colour(i), "\"");
        if (across)
          append(labels, " x=\"", centre_text, "\" y=\"", SvgNumber(y_top + height / 2 + kLabelFont * 0.35), "\">");
        else
          append(labels, " transform=\"translate(", SvgNumber(centre + kLabelFont * 0.35), " ", middle_y,
                 ") rotate(-90)\">");
        append(labels, name, "</text>\n");
      }
    }
    append(out, labels, "<text class=\"bar-number\" x=\"", centre_text, "\" y=\"", frame.number_y, "\">",
           std::to_string(k + 1), "</text>\n</g>\n");
  }
  append(out, frame.axis_titles, "</svg>\n");
  return out;
}

namespace {
// The single bar's drawing: as wide as the others, the bar across it.
constexpr double kShareHeight = 84;
constexpr double kShareLeft = 20;
constexpr double kShareRight = 460;
constexpr double kShareTop = 8;
constexpr double kShareBottom = 50;
}  // namespace

std::string share_bar_svg(const std::vector<std::string>& names_html, const std::vector<double>& weights_pct,
                          double money_market_pct, const std::string& id) {
  // The scale is fixed, 4.4 units to a percent, whatever the weights add up to.
  const LinearMap x{0, 100, kShareLeft, kShareRight};
  std::string out, labels;
  out.reserve(4 * 1024);
  append(out, "<svg class=\"chart weight-bars share-bar\" viewBox=\"0 0 ", SvgNumber(kWidth), " ",
         SvgNumber(kShareHeight), "\" role=\"img\" aria-labelledby=\"", id, "-title\">\n<title id=\"", id,
         "-title\">Weights of the recommended portfolio</title>\n");
  for (double t = 0; t <= 100; t += 20) {
    const SvgNumber px(x(t));
    append(out, "<g class=\"tick-x\"><line x1=\"", px, "\" y1=\"", SvgNumber(kShareTop), "\" x2=\"", px, "\" y2=\"",
           SvgNumber(kShareBottom + 5), "\"/><text x=\"", px, "\" y=\"", SvgNumber(kShareBottom + 19), "\">",
           std::to_string(static_cast<int>(t)), "%</text></g>\n");
  }
  const SvgNumber top(kShareTop), height(kShareBottom - kShareTop);
  const double middle = (kShareTop + kShareBottom) / 2 + kLabelFont * 0.35;
  // Where the next segment starts, in percent. The lambda advances it, so the order of calls is
  // the order along the bar.
  double at = 0;
  // A segment, and its name across it where the name fits.
  auto segment = [&](double w, const std::string& fill, const char* css_class, const std::string& name,
                     const char* label_colour, const char* halo) {
    // The end is held at 100 but the total is not: 20 added at 90 is drawn as 90 to 100, and
    // whatever follows starts at 110 and is dropped by the test below.
    const double from = x(at), to = x(std::min(100.0, at + w));
    at += w;
    if (to <= from) return;
    // An empty fill writes no fill attribute, leaving the colour to the CSS class.
    append(out, "<rect class=\"", css_class, "\"", fill.empty() ? "" : " fill=\"", fill, fill.empty() ? "" : "\"",
           " x=\"", SvgNumber(from), "\" y=\"", top, "\" width=\"", SvgNumber(to - from), "\" height=\"", height,
           "\"/>\n");
    if (text_width(shown_length(name), kLabelFont) <= to - from - 4)
      append(labels, "<text class=\"segment-label\" fill=\"", label_colour, "\" stroke=\"", halo, "\" x=\"",
             SvgNumber((from + to) / 2), "\" y=\"", SvgNumber(middle), "\">", name, "</text>\n");
  };
  for (std::size_t i = 0; i < weights_pct.size(); ++i) {
    const double w = weights_pct[i];
    // A short position has no place on this bar and does not move the running total back.
    if (!drawn(w) || w < 0) continue;
    segment(w, series_fill(i), "segment", i < names_html.size() ? names_html[i] : std::to_string(i + 1),
            series_label_colour(i), series_base_colour(i));
  }
  // Drawn last, so it gets only the room the investments leave below 100.
  if (drawn(money_market_pct) && money_market_pct > 0)
    segment(money_market_pct, "", "segment money-market", "Money market", "#ffffff", "#1b7837");
  append(out, labels, "</svg>\n");
  return out;
}

}  // namespace qv::report
