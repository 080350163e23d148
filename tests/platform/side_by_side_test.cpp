#include "platform/side_by_side.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace scenpack {
namespace {

// Each run does both pieces before it returns, run after run on the one
// waiting thread, and what they wrote is seen by the caller.
TEST(SideBySide, RunsBothPiecesEveryTime) {
  SideBySide side_by_side;
  std::vector<int> here(1000), there(1000);
  for (int i = 0; i < 1000; ++i) {
    side_by_side.run([&] { here[i] = i; }, [&] { there[i] = 2 * i; });
    ASSERT_EQ(here[i], i);
    ASSERT_EQ(there[i], 2 * i);
  }
}

// What a piece throws reaches the caller once both are done (the caller's
// own first), and the waiting thread goes on with the next run.
TEST(SideBySide, WhatAPieceThrowsIsThrownToTheCaller) {
  SideBySide side_by_side;
  bool other_done = false;
  auto fails = [] { throw std::runtime_error("there"); };
  EXPECT_THROW(side_by_side.run([&] { other_done = true; }, fails), std::runtime_error);
  EXPECT_TRUE(other_done);
  other_done = false;
  try {
    side_by_side.run([] { throw std::logic_error("here"); }, [&] { other_done = true; });
    ADD_FAILURE() << "nothing thrown";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "here");
  }
  EXPECT_TRUE(other_done);
  bool here_ran = false, there_ran = false;
  side_by_side.run([&] { here_ran = true; }, [&] { there_ran = true; });
  EXPECT_TRUE(here_ran);
  EXPECT_TRUE(there_ran);
}

}  // namespace
}  // namespace scenpack
