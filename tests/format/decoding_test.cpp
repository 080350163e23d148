#include "format/decoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <functional>
#include <span>
#include <thread>

#include "driver/startup.h"
#include "format/encoding.h"
#include "format/file_bytes.h"
#include "support/temp_dir.h"

namespace scenpack {
namespace {

using testing_support::slurp;
using testing_support::TempDir;

// Doubles compared bit for bit (a NaN equals itself).
bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// The same metres and the same set points, whether held or drawn.
void expect_same_map(const RouteMap& a, const RouteMap& b) {
  EXPECT_EQ(a.sized, b.sized);
  EXPECT_EQ(a.last_index, b.last_index);
  EXPECT_EQ(a.points_set, b.points_set);
  const MapPoints pa = map_points(a);
  const MapPoints pb = map_points(b);
  EXPECT_TRUE(same_bits(pa.x, pb.x));
  EXPECT_TRUE(same_bits(pa.y, pb.y));
}

// A source that hands out three bytes at a time, so that Variants straddle
// the pieces the decoder is given.
class Trickle : public TextPieces {
 public:
  using TextPieces::TextPieces;
  size_t next(char* into, size_t n) override { return TextPieces::next(into, std::min<size_t>(n, 3)); }
};

std::string fault_text(const std::optional<DecodeFault>& f) {
  return f ? "byte " + std::to_string(f->byte) + ": " + f->what : "accepted";
}

TEST(Decoding, EmbeddedScenarioFilesDecodeToTheTablesThatWroteThem) {
  TempDir dir;
  Tables t;
  ::testing::internal::CaptureStderr();
  RunOutcome out = run_startup(t, dir.path(), true);
  ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(out.build.status.is_ok());

  std::vector<Cella> celle;
  std::array<Scheda, kRecordCount> schede;
  RouteMap mappa;
  const std::string cells_file = slurp(dir.file("Tarvena1_84.dat"));
  const std::string records_file = slurp(dir.file("Tarvena1_84.sim"));
  const std::string map_file = slurp(dir.file("Tarvena1_linea.dat"));
  ASSERT_EQ(fault_text(decode_cells(cells_file, celle)), "accepted");
  ASSERT_EQ(fault_text(decode_records(records_file, schede)), "accepted");
  ASSERT_EQ(fault_text(decode_route_map(map_file, mappa)), "accepted");

  EXPECT_EQ(celle, t.celle);
  EXPECT_EQ(schede, t.schede);
  expect_same_map(mappa, t.mappa);
  // And back again: the same bytes.
  EXPECT_EQ(cells_bytes(celle), cells_file);
  EXPECT_EQ(records_bytes(schede), records_file);
  EXPECT_EQ(route_map_bytes(mappa), map_file);

  // Read in pieces, with its points or its outline alone.
  Trickle pieces(map_file);
  RouteMap in_pieces, outline;
  ASSERT_EQ(fault_text(decode_route_map(pieces, in_pieces, true)), "accepted");
  expect_same_map(in_pieces, t.mappa);
  ASSERT_EQ(fault_text(decode_route_map(pieces, outline, false)), "accepted");
  EXPECT_EQ(outline.last_index, t.mappa.last_index);
  EXPECT_EQ(outline.points_set, t.mappa.points_set);
  EXPECT_TRUE(outline.x.empty() && outline.y.empty());

  // The outline's points walked from the file, x and y in step, a block at
  // a time: the same points, in order.
  MapPoints walked;
  ASSERT_EQ(fault_text(walk_route_map(pieces, outline, [&](size_t first, std::span<const double> x, std::span<const double> y) {
              EXPECT_EQ(first, walked.x.size());
              walked.x.insert(walked.x.end(), x.begin(), x.end());
              walked.y.insert(walked.y.end(), y.begin(), y.end());
            })),
            "accepted");
  const MapPoints held = map_points(t.mappa);
  EXPECT_TRUE(same_bits(walked.x, held.x));
  EXPECT_TRUE(same_bits(walked.y, held.y));
}

TEST(Decoding, HandMadeTablesRoundTripAtTheEdgesOfEveryWidth) {
  std::vector<Cella> celle(3);
  celle[1] = Cella{255, -32768, 32767, -1, 5121, 254, 84, 13, 28, 200, 1};
  celle[2].tipo = kind::kTextBoard;
  std::array<Scheda, kRecordCount> schede{};
  schede[0].testo = std::string(kLongestText, 'x');
  schede[1] = Scheda{8, -500, 500, INT32_MIN, 1, "ROMA \xC0 TERMINI", -4, 32767, 2, 1, 0, 0, 1, 0, 255, INT32_MAX};
  schede[86].testo = std::string("a\0b", 3);
  RouteMap m;
  m.sized = true;
  m.last_index = 5;
  m.points_set = 4;
  m.x = {0, 0, -1.5, 1e300, 0, 0};
  m.y = {-32768, 32767, std::bit_cast<double>(uint64_t{0x7ff8000000000001}), -0.0, 0, 0};

  std::vector<Cella> celle_back;
  std::array<Scheda, kRecordCount> schede_back;
  RouteMap map_back;
  ASSERT_FALSE(decode_cells(cells_bytes(celle), celle_back));
  ASSERT_FALSE(decode_records(records_bytes(schede), schede_back));
  ASSERT_FALSE(decode_route_map(route_map_bytes(m), map_back));
  EXPECT_EQ(celle_back, celle);
  EXPECT_EQ(schede_back, schede);
  expect_same_map(map_back, m);
}

// The check of a map laid out as a build writes it also finds the ranges
// of its set points, from which a picture is framed without a walk: the
// least and greatest x and y of the set metres, in every piece size. A map
// whose values are not all finite numbers, or whose two halves are not told
// apart by their runs of Integers (two metres, both set), gets none, and
// the picture walks its points instead.
// `count` values a metre apart, 0 and 1 first (the Integers), the least
// (-100 - at) at `low` and the greatest (100 + at) at `high`.
std::vector<double> long_run(size_t count, size_t low, size_t high) {
  std::vector<double> v(count);
  for (size_t i = 0; i < count; ++i) v[i] = i < 2 ? static_cast<double>(i) : 0.5 * static_cast<double>(i);
  v[low] = -100.0 - static_cast<double>(low);
  v[high] = 100.0 + static_cast<double>(high);
  return v;
}

std::vector<double> with_nan_at(std::vector<double> v, size_t at) {
  v[at] = std::numeric_limits<double>::quiet_NaN();
  return v;
}

TEST(Decoding, TheCheckOfABuiltMapFindsTheRangesOfItsSetPoints) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    int32_t metres, set;
    std::vector<double> x, y;
    std::optional<MapRanges> ranges;
  } cases[] = {
      {"set and Empty metres", 7, 5, {0, 1, -2.5, 40, 3}, {0, -7, 2, 2.25, 1e6}, MapRanges{-2.5, 40, -7, 1e6}},
      {"every metre set", 4, 4, {0, 0, 0.5, 0.25}, {0, 1, 2, 3}, MapRanges{0, 0.5, 0, 3}},
      {"a y that is no number", 5, 4, {0, 1, 2, 3}, {0, 1, nan, 3}, std::nullopt},
      {"an infinite x", 5, 4, {0, 1, std::numeric_limits<double>::infinity(), 3}, {0, 1, 2, 3}, std::nullopt},
      {"two metres, one run of Integers", 2, 2, {0, 1}, {2, 3}, std::nullopt},
      {"two metres and an Empty one", 3, 2, {0, -1}, {5, 3}, MapRanges{-1, 0, 3, 5}},
      // Long runs of Doubles are gathered four at a time: the extremes in
      // each of the four places, the run's length not a multiple of four.
      {"a long run, its extremes at every place of four", 24, 23, long_run(23, 7, 16), long_run(23, 10, 21),
       MapRanges{-107, 116, -110, 121}},
      {"a long run with a value that is no number", 24, 23, long_run(23, 7, 16), with_nan_at(long_run(23, 10, 21), 13),
       std::nullopt},
  };
  for (const Case& c : cases) {
    RouteMap m;
    m.sized = true;
    m.last_index = c.metres - 1;
    m.points_set = c.set;
    m.x = c.x;
    m.y = c.y;
    m.x.resize(static_cast<size_t>(c.metres));
    m.y.resize(static_cast<size_t>(c.metres));
    const std::string bytes = route_map_bytes(m);
    for (bool trickle : {false, true}) {
      TextPieces whole(bytes);
      Trickle pieces(bytes);
      PieceSource& source = trickle ? static_cast<PieceSource&>(pieces) : whole;
      RouteMap outline;
      std::optional<MapRanges> ranges;
      ASSERT_EQ(fault_text(decode_route_map(source, outline, false, &ranges)), "accepted") << c.name;
      ASSERT_EQ(ranges.has_value(), c.ranges.has_value()) << c.name;
      if (!ranges) continue;
      EXPECT_EQ(ranges->min_x, c.ranges->min_x) << c.name;
      EXPECT_EQ(ranges->max_x, c.ranges->max_x) << c.name;
      EXPECT_EQ(ranges->min_y, c.ranges->min_y) << c.name;
      EXPECT_EQ(ranges->max_y, c.ranges->max_y) << c.name;
    }
  }
}

TEST(Decoding, EmptyCellAndMapFilesAreTablesNeverSized) {
  std::vector<Cella> celle(4);
  RouteMap m;
  m.sized = true;
  EXPECT_FALSE(decode_cells("", celle));
  EXPECT_TRUE(celle.empty());
  EXPECT_FALSE(decode_route_map("", m));
  EXPECT_FALSE(m.sized);
  EXPECT_EQ(m.last_index, -1);
}

// Little builders for malformed files.
std::string i16(int16_t v) {
  std::string s;
  put_i16(s, v);
  return s;
}
std::string integer(int16_t v) { return i16(variant_tag::kInteger) + i16(v); }
std::string dbl(double v) {
  std::string s = i16(variant_tag::kDouble);
  put_f64(s, v);
  return s;
}
std::string empty() { return i16(variant_tag::kEmpty); }
std::string records_with_text_length(uint16_t n) {
  std::array<Scheda, kRecordCount> schede{};
  std::string bytes = records_bytes(schede);
  bytes[14] = static_cast<char>(n & 0xFF);
  bytes[15] = static_cast<char>(n >> 8);
  return bytes;
}

TEST(Decoding, MalformedFilesAreRefusedAtTheByteThatIsWrong) {
  enum File { kCells, kRecords, kMap };
  const std::string cells_3 = cells_bytes(std::vector<Cella>(3));
  const std::string records = records_bytes({});
  const std::string good_map = integer(0) + integer(0) + dbl(2) + empty() + integer(0) + integer(1) + dbl(3) + empty();
  const struct Case {
    const char* name;
    File file;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"cell cut short", kCells, cells_3.substr(0, 37), "byte 30: the file ends inside cell 2 (7 of its 15 bytes)"},
      {"more cells than the longest route", kCells, std::string(kLongestCellsFile + 15, '\0'),
       "byte 302115: more than the 20141 cells of the longest route"},
      {"no records", kRecords, "", "byte 0: the file ends after 0 of the 87 records"},
      {"record head cut short", kRecords, records.substr(0, 34 + 10), "byte 34: the file ends inside record 1 (10 bytes, at least 34 needed)"},
      {"last record missing", kRecords, records.substr(0, 34 * 86), "byte 2924: the file ends after 86 of the 87 records"},
      {"text length past the end", kRecords, records_with_text_length(60000),
       "byte 0: the file ends inside record 0 (2958 of its 60034 bytes; its text length at byte 14 is 60000)"},
      {"bytes after the last record", kRecords, records + "xyz", "byte 2958: 3 bytes after the last record (86)"},
      {"odd element count", kMap, good_map + empty(), "byte 42: the map holds 9 elements, an odd number (x and y need one each per metre)"},
      {"unknown tag", kMap, integer(0) + i16(7) + "abcdefgh", "byte 4: unknown Variant tag 7"},
      {"negative tag", kMap, i16(-1), "byte 0: unknown Variant tag -1"},
      {"a String in a map", kMap, i16(variant_tag::kString) + i16(0), "byte 0: Variant tag 8 (String) does not occur in a route map"},
      {"Double cut short", kMap, integer(0) + integer(0) + dbl(1).substr(0, 6), "byte 8: the file ends inside a Double (4 of its 8 bytes)"},
      {"Integer cut short", kMap, i16(variant_tag::kInteger) + "x", "byte 0: the file ends inside an Integer (1 of its 2 bytes)"},
      {"tag cut short", kMap, empty() + "x", "byte 2: the file ends inside a Variant's tag"},
      {"set after Empty", kMap, integer(0) + empty() + empty() + dbl(1) + integer(0) + empty() + empty() + empty(),
       "byte 8: x of metre 3 is set after the Empty metre 1"},
      {"Integer beyond metre 1", kMap, integer(0) + integer(0) + integer(5) + integer(0) + integer(0) + integer(5),
       "byte 8: x of metre 2 is an Integer; only metres 0 and 1 hold Integers"},
      {"Double at metre 0", kMap, dbl(0) + empty(), "byte 0: x of metre 0 is a Double; metres 0 and 1 hold Integers"},
      {"y set where x is Empty", kMap, integer(0) + empty() + integer(0) + integer(1), "byte 10: y of metre 1 is set but x of that metre is Empty"},
      {"y Empty where x is set", kMap, integer(0) + integer(0) + integer(0) + empty(), "byte 12: y of metre 1 is Empty but x of that metre is set"},
      {"map longer than any build writes", kMap, std::string(kLongestRouteMapFile + 2, '\0'),
       "byte 20140020: longer than the map of the longest route can be (20140020 bytes)"},
      {"too many metres of Empty", kMap, std::string(2 * 2 * (kMostMapMetres + 1), '\0'),
       "byte 4028008: the map has 1007002 metres, more than the 1007001 of the longest route"},
  };
  for (const Case& c : cases) {
    std::optional<DecodeFault> fault;
    std::vector<Cella> celle;
    std::array<Scheda, kRecordCount> schede;
    RouteMap m;
    switch (c.file) {
      case kCells: fault = decode_cells(c.bytes, celle); break;
      case kRecords: fault = decode_records(c.bytes, schede); break;
      case kMap: fault = decode_route_map(c.bytes, m); break;
    }
    EXPECT_EQ(fault_text(fault), c.expected) << c.name;
    if (c.file == kMap) {
      Trickle pieces(c.bytes);
      EXPECT_EQ(fault_text(decode_route_map(pieces, m, false)), c.expected) << c.name << ", in pieces";
    }
  }
  RouteMap m;
  EXPECT_EQ(fault_text(decode_route_map(good_map, m)), "accepted");
  EXPECT_EQ(m.points_set, 3);
}

// A source that counts the bytes it hands out: whether a reading was used.
class Counted : public TextPieces {
 public:
  using TextPieces::TextPieces;
  size_t next(char* into, size_t n) override {
    const size_t got = TextPieces::next(into, n);
    handed_out += got;
    return got;
  }
  size_t handed_out = 0;
};

std::string built_map_bytes(int32_t metres, int32_t set, std::vector<double> x, std::vector<double> y) {
  RouteMap m;
  m.sized = true;
  m.last_index = metres - 1;
  m.points_set = set;
  m.x = std::move(x);
  m.y = std::move(y);
  m.x.resize(static_cast<size_t>(metres));
  m.y.resize(static_cast<size_t>(metres));
  return route_map_bytes(m);
}

// The check of a map's file in two halves at once (x in the first, y in
// the second, as a build writes them) finds what the check of the whole
// finds: the same outline, ranges and faults, the halves read on two
// threads. Where the halves do not show a build's layout (an element across
// the middle, a seam inside one run, a fault), the whole is checked.
TEST(Decoding, TheCheckInTwoHalvesFindsWhatTheWholeCheckFinds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"long runs", built_map_bytes(24, 23, long_run(23, 7, 16), long_run(23, 10, 21))},
      {"set and Empty metres", built_map_bytes(7, 5, {0, 1, -2.5, 40, 3}, {0, -7, 2, 2.25, 1e6})},
      {"a y that is no number", built_map_bytes(5, 4, {0, 1, 2, 3}, {0, 1, nan, 3})},
      {"two metres, one run of Integers", built_map_bytes(2, 2, {0, 1}, {2, 3})},
      {"nothing set", built_map_bytes(3, 0, {}, {})},
      {"an x longer than y: a Double across the middle",
       integer(0) + integer(0) + dbl(2) + dbl(3) + integer(0) + integer(1) + dbl(3) + empty()},
      {"an unknown tag in y",
       integer(0) + integer(0) + dbl(2) + empty() + integer(0) + integer(1) + i16(7) + "12345678" + empty()},
      {"y set where x is Empty", integer(0) + empty() + integer(0) + integer(1)},
      {"the file cut inside y's last Double",
       (integer(0) + integer(0) + dbl(2) + integer(0) + integer(0) + dbl(3)).substr(0, 34)},
  };
  const auto on_two_threads = [](const std::function<void()>& here, const std::function<void()>& there) {
    std::thread beside(there);
    here();
    beside.join();
  };
  for (const Case& c : cases) {
    for (bool gather : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (gather ? ", with ranges" : ""));
      TextPieces whole_bytes(c.bytes);
      RouteMap whole;
      std::optional<MapRanges> whole_ranges;
      const std::string whole_fault =
          fault_text(decode_route_map(whole_bytes, whole, false, gather ? &whole_ranges : nullptr));
      TextPieces first(c.bytes);
      Counted second_bytes(c.bytes);
      const SecondReading second{&second_bytes, on_two_threads};
      RouteMap halves;
      std::optional<MapRanges> halves_ranges;
      EXPECT_EQ(fault_text(decode_route_map(first, halves, false, gather ? &halves_ranges : nullptr, &second)),
                whole_fault);
      EXPECT_EQ(halves.sized, whole.sized);
      EXPECT_EQ(halves.last_index, whole.last_index);
      EXPECT_EQ(halves.points_set, whole.points_set);
      ASSERT_EQ(halves_ranges.has_value(), whole_ranges.has_value());
      if (halves_ranges) {
        EXPECT_EQ(halves_ranges->min_x, whole_ranges->min_x);
        EXPECT_EQ(halves_ranges->max_x, whole_ranges->max_x);
        EXPECT_EQ(halves_ranges->min_y, whole_ranges->min_y);
        EXPECT_EQ(halves_ranges->max_y, whole_ranges->max_y);
      }
    }
  }
}

// The second half is read from the second reading: given one whose y
// differs (a file changed between the two openings, say), the ranges of y
// are those it holds, and the walk of the points later finds the change.
TEST(Decoding, TheSecondHalfIsReadFromTheSecondReading) {
  const std::string x_and_y = built_map_bytes(24, 23, long_run(23, 7, 16), long_run(23, 10, 21));
  const std::string other_y = built_map_bytes(24, 23, long_run(23, 7, 16), long_run(23, 3, 20));
  TextPieces first(x_and_y), second_bytes(other_y);
  const SecondReading second{&second_bytes, [](const std::function<void()>& here, const std::function<void()>& there) {
                               here();
                               there();
                             }};
  RouteMap outline;
  std::optional<MapRanges> ranges;
  ASSERT_EQ(fault_text(decode_route_map(first, outline, false, &ranges, &second)), "accepted");
  ASSERT_TRUE(ranges.has_value());
  EXPECT_EQ(ranges->min_x, -107);
  EXPECT_EQ(ranges->max_x, 116);
  EXPECT_EQ(ranges->min_y, -103);
  EXPECT_EQ(ranges->max_y, 120);
}

// A map file that changed between the check and the walk of its points:
// the walk stops where the file no longer fits what was checked.
TEST(Decoding, AWalkOfAMapThatChangedSinceItWasCheckedStopsWhereItNoLongerFits) {
  const std::string checked = integer(0) + integer(0) + dbl(2) + empty() + integer(0) + integer(1) + dbl(3) + empty();
  TextPieces checked_pieces(checked);
  RouteMap outline;
  ASSERT_EQ(fault_text(decode_route_map(checked_pieces, outline, false)), "accepted");
  const struct Case {
    const char* name;
    std::string bytes;
    const char* expected;
    size_t points_before;  // handed on before the fault
    size_t read_one_by_one;  // given before the fault when read a point at a time
  } cases[] = {
      {"unchanged", checked, "accepted", 3, 3},
      {"a Double become Empty", integer(0) + integer(0) + empty() + empty() + integer(0) + integer(1) + dbl(3) + empty(),
       "byte 8: x of metre 2 is not what it was when the file was checked (it changed since)", 0, 0},
      {"y moved", integer(0) + integer(0) + dbl(2) + empty() + empty() + integer(0) + integer(1) + dbl(3),
       "byte 20: y of metre 0 is not what it was when the file was checked (it changed since)", 0, 0},
      {"cut short", checked.substr(0, 25), "byte 25: the file ends 13 bytes short", 0, 1},
  };
  for (const Case& c : cases) {
    Trickle pieces(c.bytes);
    size_t points = 0;
    const auto fault = walk_route_map(pieces, outline, [&](size_t, std::span<const double> x, std::span<const double>) {
      points += x.size();
    });
    EXPECT_EQ(fault_text(fault), c.expected) << c.name;
    EXPECT_EQ(points, c.points_before) << c.name;
    // Read a point at a time, the points before the fault are given and
    // nothing after it, even when asked again.
    Trickle again(c.bytes);
    RouteMapPoints one_by_one(again, outline);
    std::vector<double> x, y;
    double xk = 0, yk = 0;
    while (one_by_one.next(&xk, &yk, 1) == 1) {
      x.push_back(xk);
      y.push_back(yk);
    }
    EXPECT_EQ(one_by_one.next(&xk, &yk, 1), 0u) << c.name;
    EXPECT_EQ(x.size(), c.read_one_by_one) << c.name;
    EXPECT_EQ(one_by_one.fault().has_value(), c.points_before < 3) << c.name;
    if (x.size() == 3) {
      EXPECT_EQ((std::vector<double>{x[0], x[1], x[2], y[0], y[1], y[2]}), std::vector<double>({0, 0, 2, 0, 1, 3}));
    }
  }
}

TEST(Decoding, ARefusedFileLeavesTheTablesAsTheyWere) {
  std::vector<Cella> celle(2, Cella{kind::kSignal});
  ASSERT_TRUE(decode_cells(std::string(16, '\0'), celle));
  EXPECT_EQ(celle, std::vector<Cella>(2, Cella{kind::kSignal}));
}

}  // namespace
}  // namespace scenpack
