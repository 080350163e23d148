// Output held back until what it depends on is known: a write waits until
// the gate is opened, and is refused once it is shut.
#pragma once

#include <condition_variable>
#include <mutex>

namespace scenpack {

class OutputGate {
 public:
  // Lets every write through, now and later; nothing once shut.
  void open() { settle(State::kOpen); }
  // Refuses every write, now and later; nothing once open.
  void shut() { settle(State::kShut); }
  // Waits until the gate is opened or shut: true when open.
  bool wait();

 private:
  enum class State { kWaiting, kOpen, kShut };
  void settle(State s);

  std::mutex mutex_;
  std::condition_variable settled_;
  State state_ = State::kWaiting;
};

}  // namespace scenpack
