/*
 * Draws a running count on one terminal line and blanks it on destruction. A count that comes too
 * soon after the last draw is dropped, not queued, so the final one may never show.
 */
#include "driver/progress_line.h"

#include <algorithm>
#include <utility>

namespace qv::driver {

namespace {
constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kLeastInterval = std::chrono::milliseconds(100);
}  // namespace

ProgressLine::ProgressLine(std::size_t total, std::FILE* out, bool shown, std::function<Clock::time_point()> now)
    : total_(total), out_(out), shown_(shown), now_(std::move(now)), start_(now_()), last_(start_) {}

ProgressLine::~ProgressLine() {
  if (!drawn_) return;
  std::fprintf(out_, "\r%*s\r", width_, "");
  std::fflush(out_);
}

void ProgressLine::done(std::size_t count) {
  if (!shown_) return;
  const Clock::time_point now = now_();
  if (now - start_ < kQuietStart || (drawn_ && now - last_ < kLeastInterval)) return;
  last_ = now;
  // The carriage return is in fprintf's count but fills no column, hence the 1 taken off; the
  // widest text drawn is what the destructor blanks.
  const int width = std::fprintf(out_, "\rre-planning %zu of %zu clients", count, total_) - 1;
  std::fflush(out_);
  width_ = std::max(width_, width);
  drawn_ = true;
}

}  // namespace qv::driver
