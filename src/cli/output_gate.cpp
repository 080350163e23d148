/*
 * Holds writers on a condition variable until the gate settles once, open or shut; later settles
 * change nothing.
 */
#include "cli/output_gate.h"

namespace scenpack {

bool OutputGate::wait() {
  std::unique_lock lock(mutex_);
  settled_.wait(lock, [this] { return state_ != State::kWaiting; });
  return state_ == State::kOpen;
}

void OutputGate::settle(State s) {
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::kWaiting) return;
    state_ = s;
  }
  settled_.notify_all();
}

}  // namespace scenpack
