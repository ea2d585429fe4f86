// The fixed sizes of the run and the array shapes built on them. Investments
// and periods are numbered from 1; element 0 of a per-investment array is the
// statistics engine's working slot or left untouched. Reals are single
// precision and counts 16-bit, as every figure on screen and in the client
// files is derived from these exact widths.
#pragma once

#include <array>
#include <cstdint>

namespace qv {

using count_t = std::int16_t;

constexpr int kMaxInvestments = 10;
constexpr int kPeriods = 10;
constexpr int kNameLength = 5;  // investment names: 5 characters and a NUL
constexpr int kCodeLength = 4;  // client codes: 4 characters and a NUL
constexpr int kOptimumPortfolios = 10;
// Groups of investments whose weights a client limits together (bonds,
// equities, a region): at most this many, each investment in at most one.
constexpr int kMaxGroups = 4;

constexpr int kCovarianceSlots = 55;  // one per pair i <= j of 10 investments
constexpr int kSlotTextLength = 9;    // a covariance slot text, at most

// A name field: 5 characters and a NUL.
using NameText = char[kNameLength + 1];
// The client code: 4 characters and a NUL.
using CodeText = char[kCodeLength + 1];
// Display and key names of investments 1..10.
using InvestmentNames = NameText[kMaxInvestments + 1];
// Per-investment figures of the statistics, 1..10.
using InvestmentFigures = float[kMaxInvestments + 1];
// Standard deviations of investments 1..10, each the square root of its
// single-precision variance taken in double, as every screen, file and page
// shows it.
using InvestmentDeviations = double[kMaxInvestments + 1];
// Per-period figures of one series, 1..10.
using PeriodFigures = float[kPeriods + 1];

// The return series of investments 1..10 over periods 1..10, [investment][period].
using ReturnSeries = float[13][13];
// Cross-product sums, then covariances, [investment][investment]; the rows
// beyond 10 are room the statistics engine never reaches.
using CovarianceTable = float[131][13];
using CorrelationTable = float[13][13];

// The optimiser's vectors and square matrices, [row][column] from 1; sized
// with room to spare beyond 10 investments as the plan's arrays always were.
using PlanVector = float[13];
using PlanMatrix = std::array<std::array<float, 13>, 13>;
using PlanNames = NameText[13];
// The two constraint rows and their columns: [1] the budget, [2] the return.
using ConstraintRows = float[3][13];
using ConstraintColumns = float[13][3];
// Per optimum portfolio figures, 1..10, and weights [investment][portfolio].
using PortfolioFigures = float[kOptimumPortfolios + 1];
using PortfolioWeights = float[11][11];

// The covariance slot texts 1..55 as the covariance file holds them.
using SlotText = char[kSlotTextLength + 1];
using CovarianceSlotTexts = SlotText[60];
// A typed money-market or model figure as its field holds it.
using FigureField = char[8];

}  // namespace qv
