// The re-plan's progress on standard error: "re-planning 120 of 300
// clients", kept on one line, once the batch has taken a second; wiped at
// the end, so the table that follows starts on a clean line.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>

namespace qv::driver {

class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;

  // Counts up to `total` on `out` when `shown` (standard error is a
  // terminal); `now` tells the time.
  ProgressLine(std::size_t total, std::FILE* out, bool shown, std::function<Clock::time_point()> now = Clock::now);
  // Wipes the line, if it was drawn.
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // `count` clients are done: the line shows it, after the first second,
  // at most ten times a second.
  void done(std::size_t count);

 private:
  std::size_t total_;
  std::FILE* out_;
  bool shown_;
  std::function<Clock::time_point()> now_;
  Clock::time_point start_;
  Clock::time_point last_;
  bool drawn_ = false;
  int width_ = 0;
};

}  // namespace qv::driver
