/*
 * Builds the possible control strings for a cursor move and keeps the one with the fewest bytes;
 * on a tie the one considered first stays. A plan is up to three pieces sent in order, at most one
 * for each axis after an optional starting move. Pieces point into the capabilities and the caches
 * of this object instead of holding text.
 */
#include "screen/cursor_moves.h"

namespace qv::screen {

// A filled slot is returned without looking at the parameters, so each slot must belong to one
// capability and one set of values.
const std::string& CursorMoves::expanded(std::optional<std::string>& slot, const std::string& capability, int p1,
                                         int p2) {
  if (!slot) slot = TerminalCaps::apply(capability, p1, p2);
  return *slot;
}

// From column 10 to 13 this compares three single steps, the counted form for 3 and the absolute
// form for 12, as absolute parameters count from 0.
CursorMoves::Piece CursorMoves::along(const std::string& one, int distance, const std::string& counted,
                                      std::optional<std::string>* counted_cache, const std::string& absolute,
                                      std::optional<std::string>* absolute_cache, int target) {
  Piece best;
  std::size_t best_size = kImpossible;
  auto consider = [&](const std::string& text, int times) {
    if (text.empty()) return;
    const Piece piece{&text, times};
    if (piece.size() < best_size) best = piece, best_size = piece.size();
  };
  consider(one, distance);
  if (!counted.empty()) consider(expanded(counted_cache[distance], counted, distance), 1);
  if (!absolute.empty()) consider(expanded(absolute_cache[target], absolute, target - 1), 1);
  // Differs from a default piece, whose 0 times mean that the axis is already in place.
  if (best_size == kImpossible) best.times = -1;  // no way at all
  return best;
}

CursorMoves::Piece CursorMoves::vertical(int from_y, int y) {
  if (from_y == y) return {};
  if (y > from_y) return along(caps_.down1, y - from_y, caps_.down, down_.data(), caps_.line, line_.data(), y);
  return along(caps_.up1, from_y - y, caps_.up, up_.data(), caps_.line, line_.data(), y);
}

CursorMoves::Piece CursorMoves::horizontal(int from_x, int x) {
  if (from_x == x) return {};
  if (x > from_x) return along(caps_.right1, x - from_x, caps_.right, right_.data(), caps_.column, column_.data(), x);
  return along(caps_.left1, from_x - x, caps_.left, left_.data(), caps_.column, column_.data(), x);
}

CursorMoves::Plan CursorMoves::cheapest(int from_x, int from_y, int x, int y) {
  Plan best;
  auto consider = [&](Piece a, Piece b, Piece c) {
    // Must come before the sum: a piece with no way has no text and would count as 0 bytes.
    if (a.times < 0 || b.times < 0 || c.times < 0) return;
    const std::size_t size = a.size() + b.size() + c.size();
    if (size < best.size) best = Plan{{a, b, c}, size};
  };
  if (from_x == x && from_y == y) return Plan{{}, 0};
  const std::string& cup = expanded(cup_[static_cast<std::size_t>((y - 1) * kColumns + (x - 1))], caps_.cup, y - 1, x - 1);
  if (!cup.empty()) consider({&cup, 1}, {}, {});
  // Relative moves need a known start; without one only the absolute move and home remain.
  if (from_x > 0) {
    consider(vertical(from_y, y), horizontal(from_x, x), {});
    // The return leaves the line as it was and makes the column 1.
    if (!caps_.carriage_return.empty()) consider({&caps_.carriage_return, 1}, vertical(from_y, y), horizontal(1, x));
  }
  if (!caps_.home.empty()) consider({&caps_.home, 1}, vertical(1, y), horizontal(1, x));
  return best;
}

void CursorMoves::append(std::string& out, int from_x, int from_y, int x, int y) {
  const Plan plan = cheapest(from_x, from_y, x, y);
  // With no way to get there, nothing is written.
  if (plan.size == kImpossible) return;
  for (const Piece& piece : plan.pieces) {
    for (int i = 0; i < piece.times; ++i) out += *piece.text;
  }
}

}  // namespace qv::screen
