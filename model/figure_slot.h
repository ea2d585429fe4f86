// A figure's text in the place a screen gives it: a text too wide for its
// place would run into its neighbour or wrap the line, so it is shown as
// asterisks instead, and every other figure keeps its column.
#pragma once

#include <cstddef>
#include <string>

namespace qv {

// `text` when it takes at most `room` columns, else `stars` asterisks.
std::string fitted_figure(const std::string& text, std::size_t room, std::size_t stars);

// The slot of one figure in a row of portfolios: 6 columns.
inline constexpr std::size_t kPortfolioSlot = 6;

// `text` in a portfolio slot: as it is, or asterisks filling the slot.
inline std::string slot_figure(const std::string& text) { return fitted_figure(text, kPortfolioSlot, kPortfolioSlot); }

}  // namespace qv
