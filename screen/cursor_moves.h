// The shortest control string that takes the terminal cursor from one place
// on the screen to another, out of what the terminal offers: an absolute
// move, moves by line and column, a return to column 1 or to the top-left,
// each with or without a count. Each string is expanded from its capability
// the first time its line, column or count is needed, then kept.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "screen/screen_model.h"
#include "screen/terminal_caps.h"

namespace qv::screen {

class CursorMoves {
 public:
  explicit CursorMoves(const TerminalCaps& caps) : caps_(caps) {}

  // Positions are screen lines and columns from 1, within 80 x 25; a
  // `from_x` of 0 means the cursor's place is not known. Moves never rely on
  // the terminal's wrapping or scrolling.
  std::size_t cost(int from_x, int from_y, int x, int y) { return cheapest(from_x, from_y, x, y).size; }
  void append(std::string& out, int from_x, int from_y, int x, int y);

 private:
  // A string sent `times` times over.
  struct Piece {
    const std::string* text = nullptr;
    int times = 0;
    std::size_t size() const { return text ? text->size() * static_cast<std::size_t>(times) : 0; }
  };
  static constexpr std::size_t kImpossible = static_cast<std::size_t>(-1) / 4;
  struct Plan {
    std::array<Piece, 3> pieces{};
    std::size_t size = kImpossible;
  };

  Plan cheapest(int from_x, int from_y, int x, int y);
  // The shortest way along one axis: `one` sent `distance` times, the
  // counted form, or the absolute form (to `target`, from 1).
  Piece along(const std::string& one, int distance, const std::string& counted, std::optional<std::string>* counted_cache,
              const std::string& absolute, std::optional<std::string>* absolute_cache, int target);
  Piece vertical(int from_y, int y);
  Piece horizontal(int from_x, int x);
  static const std::string& expanded(std::optional<std::string>& slot, const std::string& capability, int p1, int p2 = 0);

  TerminalCaps caps_;
  std::array<std::optional<std::string>, kLines * kColumns> cup_;
  std::array<std::optional<std::string>, kColumns + 1> column_, right_, left_;
  std::array<std::optional<std::string>, kLines + 1> line_, down_, up_;
};

}  // namespace qv::screen
