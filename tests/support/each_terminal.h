// A test run once for each terminal the renderer's tests drive
// (renderer_terminals()), with that terminal's description read and its
// control strings at hand in `caps_`.
#pragma once

#include <gtest/gtest.h>

#include "screen/terminal_caps.h"
#include "support/terminfo_folder.h"

namespace qv::testing {

class EachTerminal : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { folder_ = new TerminfoFolder; }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(folder_->compiled()) << "tic could not compile the test terminal";
    ASSERT_TRUE(folder_->set_up(GetParam())) << "no terminfo entry for " << GetParam();
    caps_ = screen::TerminalCaps::from_terminfo();
  }

  static inline TerminfoFolder* folder_ = nullptr;
  screen::TerminalCaps caps_;
};

// Instantiates a suite derived from EachTerminal for every terminal, each
// test named after its terminal.
#define QV_FOR_EACH_TERMINAL(suite)                                                                  \
  INSTANTIATE_TEST_SUITE_P(Terminals, suite, ::testing::ValuesIn(::qv::testing::renderer_terminals()), \
                           [](const ::testing::TestParamInfo<const char*>& info) {                  \
                             return ::qv::testing::terminal_test_name(info.param);                  \
                           })

}  // namespace qv::testing
