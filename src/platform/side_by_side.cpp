/*
 * Runs two functions at once: one on the caller's thread, the other on one long-lived helper
 * thread. The helper gets its function through a pointer, guarded by one mutex and condition
 * variable. The helper loops, waiting for either work or the end flag. run waits for the done
 * flag, then rethrows what either side caught. Each object handles one run at a time, since work_,
 * done_ and thrown_ hold a single piece.
 */
#include "platform/side_by_side.h"

#include "platform/beside_thread.h"

namespace scenpack {

SideBySide::SideBySide() { thread_ = std::make_unique<BesideThread>([this] { wait_for_work(); }); }

SideBySide::~SideBySide() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_->join();
}

void SideBySide::wait_for_work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return ending_ || work_ != nullptr; });
    if (ending_) return;
    const std::function<void()>& work = *work_;
    lock.unlock();
    std::exception_ptr thrown;
    try {
      work();
    } catch (...) {
      thrown = std::current_exception();
    }
    lock.lock();
    thrown_ = thrown;
    // Clearing work_ keeps the helper's wait from starting the same piece again.
    work_ = nullptr;
    done_ = true;
    changed_.notify_all();
  }
}

void SideBySide::run(const std::function<void()>& here, const std::function<void()>& there) {
  {
    std::lock_guard lock(mutex_);
    // Pointing at the caller's function is enough: run does not return until done_ is set, so
    // `there` outlives its use on the helper thread.
    work_ = &there;
    done_ = false;
    thrown_ = nullptr;
  }
  changed_.notify_all();
  std::exception_ptr thrown_here;
  try {
    here();
  } catch (...) {
    thrown_here = std::current_exception();
  }
  std::exception_ptr thrown_there;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return done_; });
    thrown_there = thrown_;
  }
  if (thrown_here) std::rethrow_exception(thrown_here);
  if (thrown_there) std::rethrow_exception(thrown_there);
}

}  // namespace scenpack
