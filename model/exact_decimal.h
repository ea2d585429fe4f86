// Figures read from their digits, not through a double: a typed 0.285 is
// exactly 285 thousandths, so a rule about decimals or a comparison with a
// bound is decided on what was typed, and a figure kept in whole hundredths,
// cents or ten-thousandths is exactly the figure typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Whether the whole part may group its digits in threes by commas, as money
// is often written ("12,000", "1,234,567.89"; "12,00" is not a number).
enum class DigitGroups { none, commas };

// A plain decimal number read exactly at `places` decimals.
struct ExactDecimal {
  // The magnitude in units of 10^-places, digits beyond them cut off.
  std::int64_t scaled = 0;
  bool negative = false;  // a minus before a figure that is not zero
  bool cut = false;       // digits other than 0 were cut off beyond `places`
  bool beyond = false;    // more whole digits than any figure here has: `scaled` holds nothing
  int decimals = 0;       // the digits typed after the point, zeros included

  // The sign of this figure less `units` × 10^-places: -1, 0 or 1, exactly.
  int compare(std::int64_t units) const;
  // The figure in units of 10^-places, for a figure with no more decimals
  // than that and not beyond.
  std::int64_t units() const { return negative ? -scaled : scaled; }
};

// The most whole digits a figure read here may have (beyond that it is
// `beyond`), so that any figure in ten-thousandths fits 64 bits.
inline constexpr int kMostWholeDigits = 14;

// `text` as a plain number: optional blanks, an optional sign, digits with at
// most one decimal point and at least one digit, optional blanks, and with
// `groups` commas between threes of the whole part. No value for any other
// text, blanks alone included.
std::optional<ExactDecimal> read_exact_decimal(std::string_view text, int places,
                                               DigitGroups groups = DigitGroups::none);

// `units` × 10^-places as text with exactly `places` decimals ("-1234.05"
// for -123405 at 2).
std::string exact_text(std::int64_t units, int places);
// The same without the zeros that end the decimals, nor a point left alone
// ("25.5", "7", "0.0003").
std::string shortest_exact_text(std::int64_t units, int places);

}  // namespace qv
