// A second processor for work the view offers in two pieces: a thread kept
// waiting beside the caller's, when one can be had.
#pragma once

#include <memory>

#include "platform/side_by_side.h"
#include "view/run_both.h"

namespace scenpack {

class SecondProcessor {
 public:
  // Starts the waiting thread when `wanted` and a thread can be had;
  // without one, the pieces run one after the other.
  explicit SecondProcessor(bool wanted);

  bool running() const { return side_by_side_ != nullptr; }

  // Runs two pieces on the two processors; empty when there is no second.
  RunBoth run_both() const;

 private:
  std::unique_ptr<SideBySide> side_by_side_;
};

}  // namespace scenpack
