#include "cli/beside_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace scenpack {
namespace {

// Text of `size` bytes in which every position reads differently from its
// neighbours', so that a piece lost, doubled or out of order shows.
std::string numbered_text(size_t size) {
  std::string text;
  for (size_t line = 0; text.size() < size; ++line) text += std::to_string(line * 7919 % 100003) + (line % 5 ? " " : "\n");
  text.resize(size);
  return text;
}

// What the writes received, and on which threads.
struct Received {
  std::string text;
  std::vector<std::thread::id> threads;
  BesideWriter::Write write() {
    return [this](std::string_view piece) {
      text += piece;
      threads.push_back(std::this_thread::get_id());
      return 0;
    };
  }
};

TEST(BesideWriter, WritesTheTextInOrderWhateverThePiecesAndBuffers) {
  const struct Case {
    const char* what;
    size_t buffer_size;
    size_t buffers;
    size_t text_size;
    std::vector<size_t> pieces;  // taken in turn, again and again
    bool beside;                 // written on a second thread
    bool may_go_beside = true;
  } cases[] = {
      {"nothing at all", 64, 2, 0, {1}, false},
      {"a few lines: written by finish(), no thread", 1024, 3, 300, {7, 40, 1}, false},
      {"one byte short of a buffer", 256, 2, 255, {100}, false},
      {"exactly one buffer: handed over full", 256, 2, 256, {256}, true},
      {"pieces across buffer boundaries", 1000, 3, 50'000, {1, 999, 1001, 37, 0, 4096}, true},
      {"pieces many buffers long", 512, 2, 100'000, {10'000, 3}, true},
      {"a large listing in two buffers", 64 * 1024, 2, 20'000'000, {65'536, 233'472, 11}, true},
      {"a large listing in the program's buffers", BesideWriter::kBufferSize, BesideWriter::kBuffers, 20'000'000,
       {65'536, 233'472, 11}, true},
      {"kept on the caller's thread: each buffer written as it fills", 1000, 3, 50'000, {1, 999, 1001, 37, 0, 4096},
       false, false},
      {"kept on the caller's thread: pieces of a buffer or more written as they are", 1000, 3, 50'000,
       {1000, 7, 2500, 999, 1001}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = numbered_text(c.text_size);
    Received received;
    {
      BesideWriter writer(received.write(), c.may_go_beside, c.buffer_size, c.buffers);
      size_t at = 0;
      for (size_t i = 0; at < text.size(); ++i) {
        const size_t n = std::min(c.pieces[i % c.pieces.size()], text.size() - at);
        ASSERT_TRUE(writer.put(std::string_view(text).substr(at, n)));
        at += n;
      }
      EXPECT_EQ(writer.finish(), 0);
      EXPECT_EQ(writer.finish(), 0);  // nothing more
    }
    EXPECT_TRUE(received.text == text) << received.text.size() << " bytes of " << text.size();
    for (const std::thread::id& t : received.threads) EXPECT_EQ(t != std::this_thread::get_id(), c.beside);
    for (size_t i = 0; i + 1 < received.threads.size(); ++i) EXPECT_EQ(received.threads[i], received.threads.back());
  }
}

// A write that fails (a full disk, a pipe closed with its signal ignored):
// nothing is written after it, the caller is told soon, within the buffers
// in flight, and finish() gives the failure.
TEST(BesideWriter, AFailedWriteStopsTheWritingAndTheCallerSoon) {
  constexpr size_t kBuffer = 4096, kBuffers = 3;
  for (const bool beside : {true, false})
  for (const size_t piece_size : {size_t{1000}, kBuffer + 1})
  for (const int failing_write : {1, 2, 5}) {
    SCOPED_TRACE(std::to_string(failing_write) + (beside ? " beside" : " here") + ", pieces of " +
                 std::to_string(piece_size));
    std::atomic<int> writes{0};
    std::atomic<int> writes_after_failure{0};
    BesideWriter writer(
        [&](std::string_view) {
          const int n = ++writes;
          if (n > failing_write) ++writes_after_failure;
          return n == failing_write ? ENOSPC : 0;
        },
        beside, kBuffer, kBuffers);
    const std::string piece(piece_size, 'x');
    size_t taken = 0;
    while (writer.put(piece)) {
      taken += piece.size();
      ASSERT_LT(taken, 1'000'000u) << "still taking text long after the write failed";
    }
    // The failing write's buffer, those filled behind it and the one being
    // filled (a piece written as it is counts as a buffer).
    EXPECT_LE(taken, (failing_write + kBuffers + 1) * std::max(kBuffer, piece_size));
    EXPECT_FALSE(writer.put("more"));
    EXPECT_EQ(writer.finish(), ENOSPC);
    EXPECT_EQ(writes_after_failure, 0);
  }

  // The one buffer of a short text, written by finish().
  BesideWriter small([](std::string_view) { return EPIPE; });
  EXPECT_TRUE(small.put("a line\n"));
  EXPECT_EQ(small.finish(), EPIPE);
  EXPECT_FALSE(small.put("more"));
}

// The caller gives up midway (an exception while making the text): the
// writer ends after the write under way, whatever is still filled, and
// nothing is written after.
TEST(BesideWriter, GivenUpMidwayTheWriterEndsWithoutWritingTheRest) {
  std::atomic<int> writes{0};
  std::atomic<bool> gone{false};
  std::atomic<int> writes_after_gone{0};
  {
    BesideWriter writer(
        [&](std::string_view) {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          if (gone) ++writes_after_gone;
          ++writes;
          return 0;
        },
        true, 1024, 3);
    const std::string piece(1024, 'y');
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(writer.put(piece));
  }
  gone = true;
  EXPECT_GE(writes, 1);
  EXPECT_LE(writes, 3);
  EXPECT_EQ(writes_after_gone, 0);
}

// A write that throws on the writer's thread: the rest is not written and
// finish() throws it again on the caller's.
TEST(BesideWriter, AnExceptionOfAWriteComesBackThroughFinish) {
  int writes = 0;
  BesideWriter writer(
      [&](std::string_view) -> int {
        if (++writes == 2) throw std::runtime_error("out of paper");
        return 0;
      },
      true, 100, 2);
  const std::string piece(100, 'z');
  bool taken = true;
  for (int i = 0; i < 50 && taken; ++i) taken = writer.put(piece);
  EXPECT_FALSE(taken);
  EXPECT_THROW(writer.finish(), std::runtime_error);
  EXPECT_EQ(writes, 2);
}

}  // namespace
}  // namespace scenpack
