#include "optimiser/whole_units.h"

#include <algorithm>

namespace qv::optimiser {

namespace {

constexpr std::int64_t kMicro = 1000000;
constexpr std::int64_t kHundredthsPerWhole = 10000;  // hundredths of a percent in one

std::int64_t magnitude(std::int64_t v) { return v < 0 ? -v : v; }

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// One way to trade a row.
struct Choice {
  std::int64_t units = 0;
  bool sells_all = false;
  std::int64_t trade_ticks = 0;  // exact
  Cents trade = 0;
  std::int64_t miss = 0;  // |t - trade| in ticks
  UnitCount count;        // units traded
  bool within = true;     // the amount after the trade within the row's limits
};

struct RowChoices {
  int size = 0;
  std::array<Choice, 3> choice{};  // by rising trade
};

bool within_limits(const PricedTrade& row, Cents after, Cents total) {
  // after / total against hundredths / 10000, in integers: no rounding
  // decides it.
  return after * kHundredthsPerWhole >= row.least_hundredths * total &&
         after * kHundredthsPerWhole <= row.most_hundredths * total;
}

RowChoices choices_of(const PricedTrade& row, Cents total) {
  RowChoices out;
  const std::int64_t p = std::max<std::int64_t>(1, row.price);
  const Cents held = std::max<Cents>(0, row.held);
  const std::int64_t target_ticks = row.target * kTicksPerCent;
  const std::int64_t held_ticks = held * kTicksPerCent;
  auto add = [&](std::int64_t units, bool sells_all, std::int64_t trade_ticks, Cents trade, UnitCount count) {
    Choice& c = out.choice[static_cast<std::size_t>(out.size++)];
    c = Choice{units, sells_all, trade_ticks, trade, magnitude(target_ticks - trade_ticks), count, true};
    c.within = within_limits(row, held + trade, total);
  };
  const std::int64_t down = floor_div(target_ticks, p);
  const std::int64_t up = down + (target_ticks % p != 0 ? 1 : 0);
  // The target amount, held + t, is less than one unit: the whole holding
  // may go, unless it is a whole number of units (then it is the floor).
  const bool below_one_unit = (held + row.target) * kTicksPerCent < p;
  if (below_one_unit && held > 0 && held_ticks % p != 0)
    add(0, true, -held_ticks, -held, units_in(held, p));
  if (held_ticks + down * p >= 0) add(down, false, down * p, ticks_to_cents(down * p), {magnitude(down), 0});
  if (up != down || out.size == 0) add(up, false, up * p, ticks_to_cents(up * p), {magnitude(up), 0});
  return out;
}

// What ranks one combination against another, before the rows' own order.
struct Rank {
  bool outside = false;  // some row's amount outside its limits
  std::int64_t miss = 0;
  UnitCount units;

  friend auto operator<=>(const Rank&, const Rank&) = default;
};

}  // namespace

UnitCount& UnitCount::operator+=(const UnitCount& other) {
  whole += other.whole;
  micro += other.micro;
  whole += micro / kMicro;
  micro %= kMicro;
  return *this;
}

UnitCount units_in(Cents held, PriceTicks price) {
  const std::int64_t p = std::max<std::int64_t>(1, price);
  const std::int64_t ticks = std::max<Cents>(0, held) * kTicksPerCent;
  UnitCount count{ticks / p, 0};
  // Six decimals by long division, three at a time, so that no product
  // overflows: the remainder is below p.
  std::int64_t rest = ticks % p;
  for (int step = 0; step < 2; ++step) {
    rest *= 1000;
    count.micro = count.micro * 1000 + rest / p;
    rest %= p;
  }
  if (2 * rest >= p) ++count.micro;
  if (count.micro == kMicro) count = {count.whole + 1, 0};
  return count;
}

WholeUnitTrades choose_whole_units(const std::array<PricedTrade, kMaxPricedRows>& trades, int rows, Cents budget,
                                   Cents total) {
  rows = std::clamp(rows, 0, kMaxPricedRows);
  std::array<RowChoices, kMaxPricedRows> c{};
  for (int r = 0; r < rows; ++r) c[r] = choices_of(trades[r], total);

  // Every combination in turn, row 0 the slowest digit and each row's
  // choices by rising trade: among equal ranks the first met has the smaller
  // trade in the earliest row where two differ.
  std::array<int, kMaxPricedRows> pick{};
  std::array<int, kMaxPricedRows> best{};
  bool found = false;
  Rank best_rank;
  for (;;) {
    Cents spent = 0;
    Rank rank;
    for (int r = 0; r < rows; ++r) {
      const Choice& choice = c[r].choice[static_cast<std::size_t>(pick[r])];
      spent += choice.trade;
      rank.outside = rank.outside || !choice.within;
      rank.miss += choice.miss;
      rank.units += choice.count;
    }
    if (spent <= budget && (!found || rank < best_rank)) {
      found = true;
      best_rank = rank;
      best = pick;
    }
    int r = rows - 1;
    while (r >= 0 && ++pick[r] == c[r].size) pick[r--] = 0;
    if (r < 0) break;
  }
  // Never met: the first choice of each row, its lowest trade, is always
  // within the budget.
  WholeUnitTrades out;
  for (int r = 0; r < rows; ++r) {
    const Choice& choice = c[r].choice[static_cast<std::size_t>(found ? best[r] : 0)];
    out.units[r] = choice.units;
    out.sells_all[r] = choice.sells_all;
    out.trade[r] = choice.trade;
  }
  return out;
}

}  // namespace qv::optimiser
