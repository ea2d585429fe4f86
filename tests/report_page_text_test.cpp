// Appending the page's parts: literals, strings and buffers each give
// exactly their own text.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "report/page_text.h"

namespace qv::report {
namespace {

TEST(PageText, EachPartIsAppendedWholeAndInOrder) {
  std::string out = "<p>";
  const std::string name = "SMALL";
  const std::string_view figure = "12.50";
  append(out, "Name: ", name, ", return ", figure, "%</p>");
  EXPECT_EQ(out, "<p>Name: SMALL, return 12.50%</p>");
  EXPECT_EQ(joined("", std::string(), "a"), "a");
}

TEST(PageText, ABufferGivesItsTextUpToTheFirstNulAndNeverPastItsEnd) {
  char shorter[16] = "AB";  // the rest of the buffer is NULs
  char full[3] = {'x', 'y', 'z'};  // no NUL at all
  EXPECT_EQ(joined("[", shorter, "]"), "[AB]");
  EXPECT_EQ(joined("[", full, "]"), "[xyz]");
}

}  // namespace
}  // namespace qv::report
