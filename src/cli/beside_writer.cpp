#include "cli/beside_writer.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/beside_thread.h"

namespace scenpack {

BesideWriter::BesideWriter(Write write, bool beside, size_t buffer_size, size_t buffers)
    : write_(std::move(write)),
      buffer_size_(std::max<size_t>(buffer_size, 1)),
      buffer_count_(std::max<size_t>(buffers, 2)),
      writes_here_(!beside) {
  // Set aside, not written: an output of a few lines costs no more.
  current_.reserve(buffer_size_);
  buffers_made_ = 1;
  // No allocation while the buffers go round: the writer's thread makes none.
  filled_.reserve(buffer_count_);
  empty_.reserve(buffer_count_);
}

BesideWriter::~BesideWriter() {
  if (!writer_) return;
  {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
  }
  filled_or_closed_.notify_one();
  writer_.reset();  // waits for the write under way
}

bool BesideWriter::put(std::string_view text) {
  // On the caller's thread a piece of a buffer or more is written as it
  // is, after what was gathered before it: copying it first gains nothing.
  if (writes_here_ && !failed_ && !finished_ && text.size() >= buffer_size_) {
    if (!current_.empty()) write_here(current_);
    current_.clear();
    if (!failed_) write_here(text);
    return !failed_;
  }
  while (!failed_ && !finished_ && !text.empty()) {
    const size_t taken = std::min(text.size(), buffer_size_ - current_.size());
    current_.append(text.data(), taken);
    text.remove_prefix(taken);
    if (current_.size() == buffer_size_) hand_over_current();
  }
  return !failed_;
}

int BesideWriter::finish() {
  if (finished_) return failure_;
  finished_ = true;
  if (!writer_) {
    if (!failed_ && !current_.empty()) failure_ = write_(current_);
    failed_ = failure_ != 0;
    return failure_;
  }
  {
    std::lock_guard lock(mutex_);
    if (failure_ == 0 && !current_.empty()) filled_.push_back(std::move(current_));
    closed_ = true;
  }
  filled_or_closed_.notify_one();
  writer_.reset();  // waits until all is written
  if (thrown_) std::rethrow_exception(thrown_);
  failed_ = failure_ != 0;
  return failure_;
}

void BesideWriter::write_here(std::string_view text) {
  failure_ = write_(text);
  failed_ = failure_ != 0;
}

// A full buffer goes to the writer, which starts with the first; the caller
// goes on with an empty one, waiting for it when all are full.
void BesideWriter::hand_over_current() {
  if (!writer_ && !writes_here_) start_writer();
  if (writes_here_) {
    write_here(current_);
    current_.clear();
    return;
  }
  std::unique_lock lock(mutex_);
  filled_.push_back(std::move(current_));
  current_ = std::string();
  filled_or_closed_.notify_one();
  emptied_.wait(lock, [this] { return stopped() || !empty_.empty() || buffers_made_ < buffer_count_; });
  if (stopped()) {
    failed_ = true;
    return;
  }
  if (!empty_.empty()) {
    current_ = std::move(empty_.back());
    empty_.pop_back();
    return;
  }
  ++buffers_made_;
  lock.unlock();
  current_.reserve(buffer_size_);
}

// Without a thread (the system has none to give), the text is written on
// the caller's, as it comes.
void BesideWriter::start_writer() {
  try {
    writer_ = std::make_unique<BesideThread>([this] { write_beside(); });
  } catch (const std::system_error&) {
    writes_here_ = true;
  }
}

// The writer's loop: each filled buffer written in turn and given back
// empty; once a write has failed, the rest are given back unwritten. An
// exception ends it, kept for finish().
void BesideWriter::write_beside() {
  try {
    std::unique_lock lock(mutex_);
    for (;;) {
      filled_or_closed_.wait(lock, [this] { return abandoned_ || closed_ || !filled_.empty(); });
      if (abandoned_ || filled_.empty()) return;
      std::string text = std::move(filled_.front());
      filled_.erase(filled_.begin());
      const bool wanted = !stopped();
      lock.unlock();
      const int failure = wanted ? write_(text) : 0;
      text.clear();
      lock.lock();
      if (failure_ == 0) failure_ = failure;
      empty_.push_back(std::move(text));
      emptied_.notify_one();
    }
  } catch (...) {
    std::lock_guard lock(mutex_);
    thrown_ = std::current_exception();
    emptied_.notify_one();
  }
}

}  // namespace scenpack
