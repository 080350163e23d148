#include "base/decimal_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/shortest_double.h"

namespace scenpack {
namespace {

std::string in_column(double v, size_t width) {
  std::array<char, 64 + kShortestDoubleRoom> text;
  return std::string(text.data(), write_thousandths_in_column(text.data(), v, width));
}

std::string whole_in_column(uint64_t n, size_t width) {
  std::array<char, 64 + kShortestDoubleRoom> text;
  return std::string(text.data(), write_whole_in_column(text.data(), n, width));
}

TEST(DecimalColumns, WritesWholeNumbersInAColumn) {
  const struct {
    uint64_t value;
    size_t width;
    const char* text;
  } cases[] = {
      {0, 7, "      0"},       {9, 7, "      9"},
      {10, 7, "     10"},      {21249, 7, "  21249"},
      {1000000, 7, "1000000"}, {12345678, 7, "12345678"},  // wider than its column
      {18446744073709551615u, 20, "18446744073709551615"},
      {5, 30, "                             5"},  // a column wider than the blanks written at once
  };
  for (const auto& c : cases) EXPECT_EQ(whole_in_column(c.value, c.width), c.text) << c.value;
}

// Counting up carries through every place, into a new one and past the
// column's width; a number that does not follow the last is written anew:
// each text is the one write_whole_in_column() gives.
TEST(DecimalColumns, ACountingColumnWritesWhatTheWholeNumberWrites) {
  std::vector<uint64_t> numbers;
  for (uint64_t start : {uint64_t{0}, uint64_t{95}, uint64_t{9'999'990}, uint64_t{999}, uint64_t{5},
                         uint64_t{99'999'999'999'999'990u}}) {
    for (uint64_t n = start; n < start + 15; ++n) numbers.push_back(n);
  }
  for (size_t width : {size_t{1}, size_t{3}, size_t{7}, size_t{30}}) {
    CountingColumn column(width);
    for (uint64_t n : numbers) {
      std::array<char, 64 + kShortestDoubleRoom> text;
      const std::string counted(text.data(), column.write(text.data(), n));
      ASSERT_EQ(counted, whole_in_column(n, width)) << n << " in " << width;
    }
  }
}

// Lengths that move by steps of a few millimetres to a few metres, across
// zero and across every ten metres, with jumps, halves of a millimetre and
// values no column of thousandths holds: each text is the one
// write_thousandths_in_column() gives, in columns narrow and wide.
TEST(DecimalColumns, AThousandthsColumnWritesWhatEachLengthWrites) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> step(-1.2, 1.2);
  std::vector<double> values;
  for (double start : {-25.0, 99990.0, -1e7 + 3, 0.0004, 5e11}) {
    double v = start;
    for (int i = 0; i < 4000; ++i) values.push_back(v += step(random) * (i % 500 == 0 ? 1e4 : 1.0));
  }
  for (double v : {0.0625, -0.0625, 2.0005, -0.0005, 1e12, -1e13, std::numeric_limits<double>::infinity(),
                   std::nan(""), 9999999.9995, -9.9995, 0.0}) {
    values.push_back(v);
  }
  for (size_t width : {size_t{4}, size_t{6}, size_t{9}, size_t{13}, size_t{29}, size_t{31}}) {
    ThousandthsColumn column(width);
    for (double v : values) {
      std::array<char, 64 + kShortestDoubleRoom> text;
      const std::string kept(text.data(), column.write(text.data(), v));
      ASSERT_EQ(kept, in_column(v, width)) << std::hexfloat << v << " in " << width;
    }
  }
}

// Every number of up to eight digits, in the map's column and in one wider
// than it, is the library's text right-aligned.
TEST(DecimalColumns, WholeNumbersAsTheLibraryWritesThem) {
  for (uint64_t n = 0; n < 100'000'000; n += (n < 100'000 ? 1 : 997)) {
    const std::string text = std::to_string(n);
    for (size_t width : {size_t{7}, size_t{9}}) {
      const std::string expected = std::string(width - std::min(width, text.size()), ' ') + text;
      ASSERT_EQ(whole_in_column(n, width), expected) << n;
    }
  }
}

std::string by_the_library(double v) {
  std::array<char, 400> text;
  const auto end = std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed, 3).ptr;
  std::string s(text.data(), end);
  return s == "-0.000" ? "0.000" : s;
}

TEST(DecimalColumns, WritesMetresToTheMillimetreInAColumn) {
  const struct {
    double value;
    size_t width;
    const char* text;
  } cases[] = {
      {0.0, 8, "   0.000"},
      {-0.0, 8, "   0.000"},
      {-0.0004, 8, "   0.000"},  // rounds to nothing: no sign
      {166.0686035308625, 13, "      166.069"},
      {-1626.143945345247, 13, "    -1626.144"},
      {0.0625, 6, " 0.062"},                    // 62.5 thousandths exactly: the tie goes to the even
      {0.1875, 6, " 0.188"},                    // 187.5 exactly
      {2.0005, 6, " 2.001"},                    // just over 2000.5 thousandths as a double
      {1.0005, 6, " 1.000"},                    // just under 1000.5
      {-0.0005, 8, "  -0.001"},                 // the product rounds to -0.5, the value is just beyond
      {999999999999.9, 4, "999999999999.900"},  // wider than its column
      {1e12, 13, "        1e+12"},              // beyond: the shortest text
      {std::numeric_limits<double>::infinity(), 4, " inf"},
      {std::nan(""), 4, " nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(in_column(c.value, c.width), c.text) << c.value;
}

// The rounding is the library's on the coordinates a route map holds, and on
// values set right beside a half millimetre, where the product by 1000 is
// itself rounded.
TEST(DecimalColumns, RoundsAsTheLibraryDoes) {
  std::mt19937_64 random(21);
  std::uniform_real_distribution<double> coordinate(-2e6, 2e6);
  int differing = 0;
  // Written alone, and right-aligned in the map's column.
  auto expect_same = [&](double v) {
    const std::string expected = by_the_library(v);
    const std::string wide = in_column(v, 13);
    const std::string aligned = std::string(wide.size() - std::min(wide.size(), expected.size()), ' ') + expected;
    if (in_column(v, 0) == expected && wide == aligned) return;
    if (++differing <= 5) ADD_FAILURE() << std::hexfloat << v << ": " << in_column(v, 0) << " and " << wide << " vs " << expected;
  };
  for (int i = 0; i < 200000; ++i) expect_same(coordinate(random));
  // Around the lengths whose rounding gains the whole metres a digit.
  for (double edge : {9999999.9995, 999999.9995, 99.9995, 0.0005}) {
    for (double v : {edge, -edge, std::nextafter(edge, 0.0), std::nextafter(edge, 1e300), std::nextafter(-edge, 0.0)}) {
      expect_same(v);
    }
  }
  std::uniform_int_distribution<int64_t> thousandths(-2'000'000'000, 2'000'000'000);
  for (int i = 0; i < 200000; ++i) {
    const double half = (static_cast<double>(thousandths(random)) + 0.5) / 1000.0;
    for (double v = std::nextafter(std::nextafter(half, -1e300), -1e300);
         v <= std::nextafter(std::nextafter(half, 1e300), 1e300); v = std::nextafter(v, 1e300)) {
      expect_same(v);
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace scenpack
