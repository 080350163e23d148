// Two pieces of work run at once: one on the caller's thread, the other on
// a thread kept waiting beside it for the next piece, so that a long run of
// small pieces pays for one thread, not one per piece.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace scenpack {

class BesideThread;

class SideBySide {
 public:
  // Starts the waiting thread; throws std::system_error when none can be
  // started.
  SideBySide();
  // Ends the waiting thread.
  ~SideBySide();
  SideBySide(const SideBySide&) = delete;
  SideBySide& operator=(const SideBySide&) = delete;

  // Runs `there` on the waiting thread and `here` on the caller's, and
  // returns when both are done; what either throws is thrown here (the
  // caller's first).
  void run(const std::function<void()>& here, const std::function<void()>& there);

 private:
  void wait_for_work();

  std::mutex mutex_;
  std::condition_variable changed_;
  const std::function<void()>* work_ = nullptr;  // the piece handed over, until done
  bool done_ = false;
  bool ending_ = false;
  std::exception_ptr thrown_;
  std::unique_ptr<BesideThread> thread_;
};

}  // namespace scenpack
