#include "screen/terminal_renderer.h"

#include <algorithm>

#include "model/cp437.h"

namespace qv::screen {

TerminalRenderer::TerminalRenderer(const TerminalCaps& caps) : caps_(caps), moves_(caps) {
  for (int code = 0; code < 256; ++code) cp437::append_glyph(glyphs_[code], static_cast<std::uint8_t>(code));
}

void TerminalRenderer::set_size(int columns, int lines) {
  const int c = std::clamp(columns, 0, kColumns), l = std::clamp(lines, 0, kLines);
  if (c != columns_ || l != lines_ || columns != terminal_columns_ || lines != terminal_lines_) valid_ = false;
  columns_ = c;
  lines_ = l;
  terminal_columns_ = columns;
  terminal_lines_ = lines;
}

TerminalRenderer::Shown TerminalRenderer::wanted(const Cell& cell) const {
  Shown want{cell.ch, cell.attr < caps_.attribute.size() ? cell.attr : std::uint8_t{console}};
  if (want.ch == 0 || want.attr == blank) want.ch = ' ';
  return want;
}

bool TerminalRenderer::scrolls(int x, int y) const {
  return x == terminal_columns_ && y == terminal_lines_ && caps_.bottom_right_scrolls;
}

void TerminalRenderer::set_attr(std::uint8_t attr, Pen& pen, std::string& out) const {
  if (pen.attr == attr) return;
  const std::string& look = caps_.attribute[attr];
  if (look != caps_.attribute[pen.attr]) {
    // Each look starts with the reset, which normal attributes need not
    // have, nor a change of colours alone.
    const bool keep = erases_as(pen.attr) || (caps_.colours_only[pen.attr] && caps_.colours_only[attr]);
    out.append(look, keep && look.compare(0, caps_.reset.size(), caps_.reset) == 0 ? caps_.reset.size() : 0);
  }
  pen.attr = attr;
}

void TerminalRenderer::reach(int x, int y, const Line& have, Pen& pen, std::string& out) {
  // A short gap on the cursor's line may be crossed by writing its cells
  // again, when they show in the attribute the terminal draws in now.
  std::size_t rewrite = 0;
  bool can_rewrite = pen.y == y && pen.x > 0 && pen.x < x;
  for (int k = pen.x; can_rewrite && k < x; ++k) {
    can_rewrite = caps_.attribute[have[k - 1].attr] == caps_.attribute[pen.attr];
    rewrite += glyphs_[have[k - 1].ch].size();
  }
  if (can_rewrite && rewrite <= moves_.cost(pen.x, pen.y, x, y)) {
    for (int k = pen.x; k < x; ++k) out += glyphs_[have[k - 1].ch];
  } else {
    moves_.append(out, pen.x, pen.y, x, y);
  }
  pen.x = x;
  pen.y = y;
}

void TerminalRenderer::write_changed(int y, int from, const Line& want, Line& have, Pen& pen, std::string& out) {
  for (int x = from; x <= columns_; ++x) {
    const Shown& cell = want[x - 1];
    if (cell == have[x - 1] || scrolls(x, y)) continue;
    reach(x, y, have, pen, out);
    set_attr(cell.attr, pen, out);
    out += glyphs_[cell.ch];
    have[x - 1] = cell;
    // Past the terminal's last column it may wrap or hold the cursor back.
    const bool inside = x < terminal_columns_;
    pen.x = inside ? x + 1 : 0;
    pen.y = inside ? y : 0;
  }
}

void TerminalRenderer::erase_from(int y, int from, std::uint8_t attr, Line& have, Pen& pen, std::string& out) {
  reach(from, y, have, pen, out);
  set_attr(attr, pen, out);
  out += caps_.erase_line;
  for (int x = from; x <= columns_; ++x) have[x - 1] = Shown{' ', attr};
}

void TerminalRenderer::draw_line(int y, const Line& want, Line& have, Pen& pen, std::string& out) {
  int first = 1;
  while (first <= columns_ && (want[first - 1] == have[first - 1] || scrolls(first, y))) ++first;
  if (first > columns_) return;

  // Each way of drawing the line, tried from the same start; the shortest
  // is sent.
  struct Way {
    Line have;
    Pen pen;
    std::string bytes;
  };
  Way best{have, pen, {}};
  write_changed(y, first, want, best.have, best.pen, best.bytes);
  auto consider = [&](Way& way) {
    if (way.bytes.size() < best.bytes.size()) best = std::move(way);
  };

  if (!caps_.erase_line.empty()) {
    // The changed cells before the blanks that end the line, when those are
    // all in one attribute that an erase gives, then an erase over them.
    const std::uint8_t tail_attr = want[columns_ - 1].attr;
    int tail = columns_ + 1;
    if (erases_as(tail_attr)) {
      while (tail > 1 && want[tail - 2] == Shown{' ', tail_attr}) --tail;
    }
    int erase_at = tail;
    while (erase_at <= columns_ && want[erase_at - 1] == have[erase_at - 1]) ++erase_at;
    if (erase_at <= columns_) {
      Way way{have, pen, {}};
      Line up_to_tail = want;
      for (int x = erase_at; x <= columns_; ++x) up_to_tail[x - 1] = have[x - 1];
      write_changed(y, first, up_to_tail, way.have, way.pen, way.bytes);
      erase_from(y, erase_at, tail_attr, way.have, way.pen, way.bytes);
      consider(way);
    }

    // An erase from the first change on, then what is not blank after it.
    Way way{have, pen, {}};
    erase_from(y, first, console, way.have, way.pen, way.bytes);
    for (int x = first; x <= columns_; ++x) {
      if (want[x - 1].ch == ' ' && erases_as(want[x - 1].attr)) way.have[x - 1] = want[x - 1];
    }
    write_changed(y, first, want, way.have, way.pen, way.bytes);
    consider(way);
  }
  out += best.bytes;
  have = best.have;
  pen = best.pen;
}

TerminalRenderer::Drawing TerminalRenderer::draw(const ScreenModel& screen, const std::array<bool, kLines>& look,
                                                 const Screenful& shown, Pen pen) {
  Drawing d{shown, pen, {}, false};
  for (int y = 1; y <= lines_; ++y) {
    if (!look[y - 1]) continue;
    Line want = d.shown[y - 1];
    for (int x = 1; x <= columns_; ++x) want[x - 1] = wanted(screen.at(x, y));
    const std::size_t before = d.bytes.size();
    draw_line(y, want, d.shown[y - 1], d.pen, d.bytes);
    // The cursor is hidden only while the frame draws away from the line it
    // stands on, where the user types, so that it is not seen jumping about.
    if (d.bytes.size() != before && (y != pen.y || pen.x == 0)) d.away = true;
  }
  return d;
}

std::string TerminalRenderer::frame(const ScreenModel& screen) {
  std::string out;
  bool every_line = screen.id() != screen_id_;
  const bool cleared = !valid_;
  if (cleared) {
    out += caps_.reset + caps_.clear_screen;
    for (auto& line : shown_) line.fill(Shown{});
    pen_ = Pen{};
    valid_ = true;
    every_line = true;
  }
  screen_id_ = screen.id();
  std::array<bool, kLines> look{};
  int looked = 0;
  for (int y = 1; y <= lines_; ++y) {
    look[y - 1] = every_line || screen.line_changed(y) != seen_[y - 1];
    seen_[y - 1] = screen.line_changed(y);
    looked += look[y - 1];
  }
  Drawing drawing = draw(screen, look, shown_, pen_);
  // A new screen over another may be shorter drawn on a cleared terminal.
  if (!cleared && looked >= kLines / 3) {
    Screenful blank;
    for (auto& line : blank) line.fill(Shown{});
    std::array<bool, kLines> every{};
    every.fill(true);
    Drawing fresh = draw(screen, every, blank, Pen{});
    const std::string clearing = caps_.reset + caps_.clear_screen;
    if (clearing.size() + fresh.bytes.size() < drawing.bytes.size()) {
      out += clearing;
      fresh.away = true;
      drawing = std::move(fresh);
    }
  }
  shown_ = drawing.shown;
  pen_ = drawing.pen;
  const int want_x = std::clamp(screen.cursor_x, 1, std::max(columns_, 1));
  const int want_y = std::clamp(screen.cursor_y, 1, std::max(lines_, 1));
  // The frame leaves the terminal in the attribute of the cell under the
  // cursor: a key typed into a field then draws its character alone.
  if (!drawing.bytes.empty()) set_attr(shown_[want_y - 1][want_x - 1].attr, pen_, drawing.bytes);
  if (drawing.away) out += caps_.hide_cursor;
  out += drawing.bytes;
  reach(want_x, want_y, shown_[want_y - 1], pen_, out);
  if (drawing.away) out += caps_.show_cursor;
  return out;
}

}  // namespace qv::screen
