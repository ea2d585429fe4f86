// Round-number axis scales for the page's charts: ticks 1, 2 or 5 times a
// power of ten apart, covering the figures to be drawn.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv::report {

struct AxisScale {
  double low = 0;   // the axis starts here (a tick)
  double high = 1;  // and ends here (a tick)
  double step = 1;  // 1, 2 or 5 times a power of ten
  std::vector<double> ticks;  // low, low + step, ..., high
  int decimals = 0;           // what the tick labels need to show the step
};

// The scale with the smallest round step, and none finer than `finest` (a
// power of ten, or 0 for no such bound), that covers [lo, hi] in at most
// `most_intervals` intervals. A span of zero is widened to a unit around the
// value. No scale when a bound is not finite or the span is not a finite
// number.
std::optional<AxisScale> round_scale(double lo, double hi, int most_intervals = 8, double finest = 0);

// A scale whose axis runs from exactly `lo` to `hi`, with round ticks inside
// it (at least two, at most about `most_intervals` + 1): for a close view,
// where rounding the ends out to ticks would give away the room the view is
// for. Where steps of `finest` or more put fewer than two ticks inside, the
// ends are rounded out to ticks after all. No scale under the same
// conditions as round_scale.
std::optional<AxisScale> scale_within(double lo, double hi, int most_intervals = 8, double finest = 0);

// A tick's label with the scale's decimals ("0", "2.5", "-10").
std::string tick_label(const AxisScale& scale, double tick);

// Maps a figure on an axis to a drawing coordinate, linearly.
struct LinearMap {
  double from_low, from_high;  // figures
  double to_low, to_high;      // coordinates
  double operator()(double v) const {
    return to_low + (v - from_low) * (to_high - to_low) / (from_high - from_low);
  }
};

}  // namespace qv::report
