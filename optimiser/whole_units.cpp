#include "optimiser/whole_units.h"

#include <algorithm>

namespace qv::optimiser {

namespace {

std::int64_t magnitude(std::int64_t v) { return v < 0 ? -v : v; }

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

struct Candidates {
  std::int64_t down = 0, up = 0;  // floor and ceil of t / p
  std::int64_t target_ticks = 0;
};

}  // namespace

WholeUnitTrades choose_whole_units(const std::array<PricedTrade, kMaxPricedRows>& trades, int rows, Cents budget) {
  rows = std::clamp(rows, 0, kMaxPricedRows);
  std::array<Candidates, kMaxPricedRows> c{};
  for (int r = 0; r < rows; ++r) {
    const std::int64_t p = std::max<std::int64_t>(1, trades[r].price);
    c[r].target_ticks = trades[r].target * kTicksPerCent;
    c[r].down = floor_div(c[r].target_ticks, p);
    c[r].up = c[r].down + (c[r].target_ticks % p != 0 ? 1 : 0);
  }
  // Every combination, bit r of the mask rounding row r up: at most 2^10.
  // Masks run with row 0 as the highest bit, so among equal choices the
  // first met rounds the earliest differing row down.
  const std::uint32_t combinations = 1u << rows;
  bool found = false;
  std::int64_t best_gap = 0, best_units = 0;
  std::uint32_t best_mask = 0;
  for (std::uint32_t order = 0; order < combinations; ++order) {
    Cents spent = 0;
    std::int64_t gap = 0, units = 0;
    for (int r = 0; r < rows; ++r) {
      const bool up = (order >> (rows - 1 - r)) & 1u;
      const std::int64_t q = up ? c[r].up : c[r].down;
      const std::int64_t ticks = q * std::max<std::int64_t>(1, trades[r].price);
      spent += ticks_to_cents(ticks);
      gap += magnitude(c[r].target_ticks - ticks);
      units += magnitude(q);
    }
    if (spent > budget) continue;
    if (found && (gap > best_gap || (gap == best_gap && units >= best_units))) continue;
    found = true;
    best_gap = gap;
    best_units = units;
    best_mask = order;
  }
  WholeUnitTrades out;
  for (int r = 0; r < rows; ++r) {
    const bool up = (best_mask >> (rows - 1 - r)) & 1u;
    out.units[r] = up ? c[r].up : c[r].down;
    out.trade[r] = ticks_to_cents(out.units[r] * std::max<std::int64_t>(1, trades[r].price));
  }
  return out;
}

}  // namespace qv::optimiser
