#include "report/axis_scale.h"

#include <cmath>
#include <algorithm>
#include <charconv>
#include <utility>

namespace qv::report {

namespace {
// Tick labels are cut at this length; only a scale of absurd figures (steps
// below 1e-60) has longer ones.
constexpr std::size_t kLongestTickLabel = 63;
}  // namespace

std::optional<AxisScale> round_scale(double lo, double hi, int most_intervals, double finest) {
  if (!std::isfinite(lo) || !std::isfinite(hi) || most_intervals < 1) return std::nullopt;
  if (hi < lo) std::swap(lo, hi);
  if (hi == lo) {
    lo -= 0.5;
    hi += 0.5;
  }
  const double span = hi - lo;
  if (!std::isfinite(span) || span <= 0) return std::nullopt;

  // Start one power of ten below the step that would be needed, and take the
  // first round step whose ticks cover the span in few enough intervals.
  const double rough = span / most_intervals;
  double magnitude = std::max(std::pow(10.0, std::floor(std::log10(rough)) - 1), finest);
  for (int tries = 0; tries < 8; ++tries, magnitude *= 10) {
    for (double factor : {1.0, 2.0, 5.0}) {
      const double step = factor * magnitude;
      double first = std::floor(lo / step);
      double last = std::ceil(hi / step);
      // The quotient is rounded: the end ticks must still hold the bounds.
      if (first * step > lo) --first;
      if (last * step < hi) ++last;
      if (last - first > most_intervals) continue;
      // Tick indices must count exactly: a span of a few units in the last
      // place of huge bounds has no round scale.
      if (std::fabs(first) > 0x1p52 || std::fabs(last) > 0x1p52) return std::nullopt;
      AxisScale scale;
      scale.step = step;
      scale.low = first * step;
      scale.high = last * step;
      // Each tick from its own index, so no rounding error piles up.
      scale.ticks.reserve(static_cast<std::size_t>(last - first) + 1);
      for (double i = first; i <= last; ++i) scale.ticks.push_back(i * step);
      scale.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
      return scale;
    }
  }
  return std::nullopt;
}

std::optional<AxisScale> scale_within(double lo, double hi, int most_intervals, double finest) {
  if (hi < lo) std::swap(lo, hi);
  for (int intervals = most_intervals; intervals <= 4 * most_intervals; intervals *= 2) {
    const auto rounded = round_scale(lo, hi, intervals, finest);
    if (!rounded) return std::nullopt;
    AxisScale scale = *rounded;
    if (hi > lo) {
      scale.low = lo;
      scale.high = hi;
    }
    scale.ticks.clear();
    for (double t : rounded->ticks)
      if (t >= scale.low && t <= scale.high) scale.ticks.push_back(t);
    if (scale.ticks.size() >= 2) return scale;
  }
  return round_scale(lo, hi, most_intervals, finest);
}

std::string tick_label(const AxisScale& scale, double tick) {
  // A tick that is zero but for rounding is "0", not "-0.0".
  if (std::fabs(tick) < scale.step / 2) tick = 0;
  // printf's "%.*f" text, with room for the 309 whole digits of the largest
  // double and the 324 decimals of a step of the smallest.
  char text[1 + 309 + 1 + 324];
  const auto [end, error] = std::to_chars(text, text + sizeof text, tick, std::chars_format::fixed, scale.decimals);
  if (error != std::errc{}) return "0";
  return std::string(text, std::min<std::size_t>(static_cast<std::size_t>(end - text), kLongestTickLabel));
}

}  // namespace qv::report
