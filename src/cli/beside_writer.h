// Text for an output that takes time to accept it (stdout sent to a file or
// a pipe: the kernel copies every byte), written on a second thread while
// the caller makes what comes next. The text goes over in a few buffers of
// fixed size, in order; the caller waits when all of them are full, so the
// memory held never grows with the text. An output that fits one buffer
// never starts the thread: it is written by finish(), on the caller's. A
// write that fails stops the taking of text, so that its maker can stop.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace scenpack {

class BesideThread;

class BesideWriter {
 public:
  // Writes `text` whole: 0, or the errno value of the failure. Called on one
  // thread at a time, in the order of the text.
  using Write = std::function<int(std::string_view text)>;

  static constexpr size_t kBufferSize = 512 * 1024;
  static constexpr size_t kBuffers = 3;

  // Without `beside` every full buffer is written on the caller's thread,
  // as it fills.
  explicit BesideWriter(Write write, bool beside = true, size_t buffer_size = kBufferSize, size_t buffers = kBuffers);
  // Without finish() (the caller gave up, say on an exception): what was
  // not written yet is dropped; waits for the write under way.
  ~BesideWriter();
  BesideWriter(const BesideWriter&) = delete;
  BesideWriter& operator=(const BesideWriter&) = delete;

  // Takes `text` for writing; false once a write has failed, after which
  // nothing more is written.
  bool put(std::string_view text);

  // Writes what is left and waits until all is written: 0, or the errno
  // value of the first write that failed (an exception a write threw is
  // thrown again here). Nothing more after it.
  int finish();

 private:
  void hand_over_current();
  void write_here(std::string_view text);
  void start_writer();
  void write_beside();
  bool stopped() const { return failure_ != 0 || thrown_; }  // under mutex_ while the writer lives

  Write write_;
  size_t buffer_size_;
  size_t buffer_count_;
  std::string current_;  // being filled by the caller
  bool failed_ = false;  // the caller's: a write failed, nothing more is taken
  bool finished_ = false;
  bool writes_here_ = false;  // not beside, or no thread could be started: written on the caller's

  // Shared with the writer, under mutex_.
  std::mutex mutex_;
  std::condition_variable filled_or_closed_;  // the writer waits on it
  std::condition_variable emptied_;           // the caller waits on it
  std::vector<std::string> filled_;           // in the order of the text
  std::vector<std::string> empty_;            // written, for the caller to fill again
  size_t buffers_made_ = 0;
  int failure_ = 0;
  std::exception_ptr thrown_;  // by a write on the writer's thread, thrown again by finish()
  bool closed_ = false;     // no more will come: what is filled is written, then the writer ends
  bool abandoned_ = false;  // the writer ends after its write under way

  std::unique_ptr<BesideThread> writer_;  // last: it goes first, waited for
};

}  // namespace scenpack
