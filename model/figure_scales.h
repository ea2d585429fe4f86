// The scales figures move between, named once. Returns, risks and weights
// are held as fractions (a return of 0.125 a period, a weight of 0.25) and
// shown in percent (12.5%, 25%); the optimiser's plan scale divides a
// fraction by 100 once more (a return of 0.00125 plan units is 12.5%), and
// its variances by 100 squared. A client's limits and targets are whole
// hundredths of a percent (model/exact_units.h). Each conversion is the one
// multiplication or division it names, so a figure converted here is the
// same double as before, to the last bit.
#pragma once

#include <cstdint>

namespace qv {

inline constexpr double kPercentPerFraction = 100.0;
inline constexpr double kFractionPerPlanUnit = 100.0;
inline constexpr double kPercentPerPlanUnit = kPercentPerFraction * kFractionPerPlanUnit;  // 10000
inline constexpr double kHundredthsPerPercent = 100.0;
inline constexpr double kHundredthsPerFraction = kHundredthsPerPercent * kPercentPerFraction;  // 10000
// A covariance slot of client file 4 is the covariance of fractions times
// 100 (as the covariance screen shows it); in plan scale a covariance is the
// fractions' divided by 100 squared.
inline constexpr double kShownPerCovariance = 100.0;
inline constexpr double kSlotPerPlanCovariance = kShownPerCovariance * kFractionPerPlanUnit * kFractionPerPlanUnit;  // 1e6

constexpr double percent_from_fraction(double fraction) { return fraction * kPercentPerFraction; }
constexpr double fraction_from_percent(double percent) { return percent / kPercentPerFraction; }

constexpr double fraction_from_plan(double plan) { return plan * kFractionPerPlanUnit; }
constexpr double plan_from_fraction(double fraction) { return fraction / kFractionPerPlanUnit; }

constexpr double percent_from_plan(double plan) { return plan * kPercentPerPlanUnit; }
constexpr double plan_from_percent(double percent) { return percent / kPercentPerPlanUnit; }

constexpr double percent_from_hundredths(std::int64_t hundredths) {
  return static_cast<double>(hundredths) / kHundredthsPerPercent;
}
constexpr double fraction_from_hundredths(std::int64_t hundredths) {
  return static_cast<double>(hundredths) / kHundredthsPerFraction;
}

// A covariance of fractions as the screens and the covariance file show it.
constexpr double shown_covariance(double covariance) { return covariance * kShownPerCovariance; }
// A covariance slot's figure in plan scale.
constexpr double plan_covariance_from_slot(double slot) { return slot / kSlotPerPlanCovariance; }

}  // namespace qv
