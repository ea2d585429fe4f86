/*
 * Puts text on a scripted screen and reads it back from the model.
 */
#include <gtest/gtest.h>

#include "screen/scripted_backend.h"
#include "screen/screen.h"

namespace qv::screen {
namespace {

TEST(ScreenSmoke, TputWritesOneLineBelowItsRow) {
  ScriptedBackend backend;
  Screen io(backend);
  io.w_init();
  io.tput(23, 5, "HELLO");
  // Columns count from 1, so column 5 is string index 4.
  EXPECT_EQ(io.model().line_text(24).substr(4, 5), "HELLO");
}

}  // namespace
}  // namespace qv::screen
