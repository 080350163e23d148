#include "view/map_lines.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <utility>

#include "base/decimal_columns.h"
#include "base/shortest_double.h"

namespace scenpack {
namespace {

// The widest map line: a metre of up to 20 digits and two coordinates of up
// to 24 characters each, in their columns.
constexpr size_t kMapMetreWidth = 7;
constexpr size_t kLongestMapLine = 20 + 2 * 25 + 1;

// How a map line shows its coordinates: as stored, the shortest text that
// reads back as each double; or in metres to the millimetre, as an author
// reads a position.
struct StoredCoordinates {
  static constexpr size_t kWidth = 25;
  char* write(char* at, double v) const { return write_shortest_double_in_column(at, v, kWidth); }
};
constexpr size_t kMetresWidth = 13;

// Where the metres first, first + 1, ... that the filter's cells cover
// begin and end among `count` of them: one run, as the cells are.
std::pair<size_t, size_t> covered(const CellFilter& f, size_t first, size_t count) {
  const size_t from = std::min(f.first_metre() > first ? f.first_metre() - first : 0, count);
  const size_t to = std::min(f.end_metre() > first ? f.end_metre() - first : 0, count);
  return {from, std::max(from, to)};
}

// The lines of the metres from `first` on, written in place at `at` (room
// for kLongestMapLine each, and kShortestDoubleRoom more); where they end.
template <typename Column>
char* write_lines(char* at, size_t first, std::span<const double> x, std::span<const double> y, const CellFilter& f,
                  Column x_column, Column y_column) {
  CountingColumn metres(kMapMetreWidth);
  const auto [from, to] = covered(f, first, x.size());
  for (size_t k = from; k < to; ++k) {
    at = metres.write(at, first + k);
    at = x_column.write(at, x[k]);
    at = y_column.write(at, y[k]);
    *at++ = '\n';
  }
  return at;
}

char* write_lines(char* at, size_t first, std::span<const double> x, std::span<const double> y, const CellFilter& f,
                  bool raw) {
  if (raw) return write_lines(at, first, x, y, f, StoredCoordinates{}, StoredCoordinates{});
  return write_lines(at, first, x, y, f, ThousandthsColumn(kMetresWidth), ThousandthsColumn(kMetresWidth));
}

// The lines made a chunk of metres at a time in a ring of slots, by two
// parties alike (on two processors, or one after the other): each hands on
// the next chunk in order when it is done and no one else is handing on,
// which comes first (it is what the output waits for); else takes the next
// chunk, reads its points (one reader at a time, in order) and writes its
// lines into its slot. A slot is taken again once its chunk has been handed
// on, so the memory held never grows with the map; nobody waits while there
// is a chunk to hand on, or one to read and a slot to put it in.
class MapLineRing {
 public:
  MapLineRing(MapPointsReading& points, const CellFilter& f, bool raw,
              const std::function<bool(std::string_view)>& hand_on)
      : points_(points), filter_(f), raw_(raw), hand_on_(hand_on), metres_wanted_(f.end_metre()) {}

  // One party's part, until every chunk is handed on or no more is wanted.
  // What it throws stops the other party too.
  void take_part() {
    std::unique_lock lock(mutex_);
    try {
      for (;;) {
        changed_.wait(lock, [&] { return stopped_ || all_handed_on() || can_hand_on() || can_take(); });
        if (stopped_ || all_handed_on()) return;
        if (can_hand_on()) {
          hand_on_next(lock);
        } else {
          take_and_write(lock);
        }
      }
    } catch (...) {
      if (!lock.owns_lock()) lock.lock();
      stopped_ = true;
      changed_.notify_all();
      throw;
    }
  }

 private:
  // Enough metres in a chunk that taking it costs little beside writing it
  // (some 70 KiB of lines); enough slots that both processors keep busy
  // while the chunks before are handed on.
  static constexpr size_t kChunk = 2048;
  static constexpr size_t kSlots = 8;

  // Its text is not cleared first: pages that no line reaches are never
  // touched.
  struct Slot {
    std::unique_ptr<double[]> x = std::make_unique_for_overwrite<double[]>(kChunk);
    std::unique_ptr<double[]> y = std::make_unique_for_overwrite<double[]>(kChunk);
    std::unique_ptr<char[]> text = std::make_unique_for_overwrite<char[]>(kChunk * kLongestMapLine + kShortestDoubleRoom);
    size_t first = 0;
    size_t count = 0;
    size_t length = 0;
    bool written = false;
  };

  // Under mutex_.
  bool can_take() const { return !reading_ && !read_all_ && taken_ - handed_on_ < kSlots; }
  bool can_hand_on() const {
    return !handing_on_ && handed_on_ < taken_ && slots_[handed_on_ % kSlots].written;
  }
  bool all_handed_on() const { return read_all_ && handed_on_ == taken_; }

  // Reads the next chunk's points into its slot and writes its lines, the
  // mutex let go meanwhile; the reading over, another may take the next.
  void take_and_write(std::unique_lock<std::mutex>& lock) {
    Slot& slot = slots_[taken_ % kSlots];
    reading_ = true;
    lock.unlock();
    const bool read = read_chunk(slot);
    lock.lock();
    reading_ = false;
    if (!read) {
      read_all_ = true;
      changed_.notify_all();
      return;
    }
    ++taken_;
    changed_.notify_all();
    lock.unlock();
    char* text = slot.text.get();
    slot.length = static_cast<size_t>(
        write_lines(text, slot.first, std::span<const double>(slot.x.get(), slot.count),
                    std::span<const double>(slot.y.get(), slot.count), filter_, raw_) -
        text);
    lock.lock();
    slot.written = true;
    changed_.notify_all();
  }

  // The points of the chunk after those read, up to the last wanted metre;
  // false when there are none (the end, or where the reading broke off).
  bool read_chunk(Slot& slot) {
    slot.first = next_metre_;
    slot.count = 0;
    while (slot.count < kChunk && next_metre_ < metres_wanted_) {
      const size_t room = std::min({kMapPointsBlock, kChunk - slot.count, metres_wanted_ - next_metre_});
      const size_t got = points_.next(slot.x.get() + slot.count, slot.y.get() + slot.count, room);
      if (got == 0) {
        metres_wanted_ = next_metre_;
        break;
      }
      slot.count += got;
      next_metre_ += got;
    }
    return slot.count > 0;
  }

  void hand_on_next(std::unique_lock<std::mutex>& lock) {
    Slot& slot = slots_[handed_on_ % kSlots];
    handing_on_ = true;
    lock.unlock();
    const bool wanted = hand_on_(std::string_view(slot.text.get(), slot.length));
    lock.lock();
    handing_on_ = false;
    slot.written = false;
    ++handed_on_;
    if (!wanted) stopped_ = true;
    changed_.notify_all();
  }

  MapPointsReading& points_;
  const CellFilter& filter_;
  bool raw_;  // the stored doubles, not metres
  const std::function<bool(std::string_view)>& hand_on_;
  // The reader's alone (one at a time).
  size_t next_metre_ = 0;            // the first not read yet
  size_t metres_wanted_;             // none is read from here on

  std::mutex mutex_;
  std::condition_variable changed_;
  // Under mutex_, but for a slot's points and text, which are its taker's
  // from its taking until it is written, and then its hander-on's.
  std::array<Slot, kSlots> slots_;
  size_t taken_ = 0;          // chunks read, in order
  size_t handed_on_ = 0;      // chunks handed on, in order
  bool reading_ = false;      // a chunk's points are being read
  bool handing_on_ = false;   // a chunk is being handed on
  bool read_all_ = false;     // no chunk is left to read
  bool stopped_ = false;      // no more is wanted, or a party threw
};

}  // namespace

void write_map_lines(MapPointsReading& points, const CellFilter& filter, bool raw, const RunBoth& run_both,
                     const std::function<bool(std::string_view)>& hand_on) {
  MapLineRing ring(points, filter, raw, hand_on);
  run_both_or_in_turn(run_both, [&] { ring.take_part(); }, [&] { ring.take_part(); });
}

}  // namespace scenpack
