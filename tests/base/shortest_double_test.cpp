#include "base/shortest_double.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace scenpack {
namespace {

std::string shortest(double v) {
  std::array<char, kShortestDoubleRoom> text;
  return std::string(text.data(), write_shortest_double(text.data(), v));
}

std::string library_shortest(double v) {
  std::array<char, kShortestDoubleRoom> text;
  return std::string(text.data(), std::to_chars(text.data(), text.data() + text.size(), v).ptr);
}

// Compares every value with the standard library's text and names the first
// few that differ by their bits.
void expect_library_text(const std::vector<double>& values, const char* what) {
  int differing = 0;
  for (const double v : values) {
    const std::string ours = shortest(v), theirs = library_shortest(v);
    if (ours == theirs) continue;
    if (++differing <= 5) {
      ADD_FAILURE() << what << ": bits 0x" << std::hex << std::bit_cast<uint64_t>(v) << " written " << ours
                    << ", the library writes " << theirs;
    }
  }
  EXPECT_EQ(differing, 0) << what << ": " << values.size() << " values";
}

TEST(ShortestDouble, WritesTheShortestTextInTheLibrarysLayout) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1370.8067707609662, "1370.8067707609662"},  // a map's coordinate: 17 digits
      {-1626.143945345247, "-1626.143945345247"},  // 16 digits
      {1.0, "1"},
      {1.5, "1.5"},
      {2.5, "2.5"},
      {0.1 + 0.2, "0.30000000000000004"},
      {10000.0, "10000"},        // fixed on a tie of lengths with 1e+04
      {100000.0, "1e+05"},       // one digit and five zeros: scientific is shorter
      {1234500000.0, "1234500000"},
      {12345000000.0, "1.2345e+10"},
      {1200000000000000.0, "1.2e+15"},
      {9007199254740991.0, "9007199254740991"},  // 2^53 - 1, the largest written here
      {9007199254740992.0, "9007199254740992"},  // 2^53, left to the library
      {0.0, "0"},
      {-0.0, "-0"},
      {0.25, "0.25"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {-std::numeric_limits<double>::max(), "-1.7976931348623157e+308"},
  };
  for (const auto& c : cases) EXPECT_EQ(shortest(c.value), c.text);
}

TEST(ShortestDouble, WritesInAColumnWithSpacesBefore) {
  const struct {
    double value;
    size_t width;
    const char* text;
  } cases[] = {
      {1370.8067707609662, 25, "       1370.8067707609662"},
      {-0.5, 6, "  -0.5"},                    // a form left to the library
      {1e300, 3, "1e+300"},                   // longer than the column
      {-1626.143945345247, 18, "-1626.143945345247"},  // as wide as the column
      {2.5, 0, "2.5"},
  };
  for (const auto& c : cases) {
    std::array<char, 64> text;
    text.fill('#');
    char* end = write_shortest_double_in_column(text.data(), c.value, c.width);
    EXPECT_EQ(std::string(text.data(), end), c.text);
  }
}

TEST(ShortestDouble, MatchesTheLibraryAtEveryMagnitude) {
  std::mt19937_64 random(20261211);
  std::vector<double> values;
  for (int i = 0; i < 400000; ++i) values.push_back(std::bit_cast<double>(random()));
  expect_library_text(values, "any bits");

  // 1 to 2^53, the values written without the library: every exponent.
  values.clear();
  for (int i = 0; i < 1000000; ++i) {
    const uint64_t exponent = 1023 + random() % 53;
    values.push_back(std::bit_cast<double>((random() >> 1 & ((uint64_t{1} << 52) - 1)) | exponent << 52));
  }
  expect_library_text(values, "1 to 2^53");
}

TEST(ShortestDouble, MatchesTheLibraryWhereTheBoundsAreExact) {
  std::vector<double> values;
  // The smallest, next and largest of every exponent, both neighbours of
  // each (the gap below a power of two is half the gap above).
  for (int e = -2; e <= 54; ++e) {
    const double p = std::ldexp(1.0, e);
    for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 2 * p), std::nextafter(std::ldexp(1.0, e + 1), p)}) {
      values.push_back(v);
      values.push_back(-v);
    }
  }
  // Powers of ten and their multiples, where digits fall away, and their
  // neighbours.
  for (int e = 0; e <= 17; ++e) {
    for (const double k : {1.0, 2.0, 9.0, 12.0, 99.0, 123.0, 999999.0}) {
      const double v = k * std::pow(10.0, e);
      values.insert(values.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)});
    }
  }
  // Exact short fractions (k / 2^j): the bounds fall on the grid, and ties.
  std::mt19937_64 random(7);
  for (int j = 0; j <= 52; ++j) {
    for (int i = 0; i < 2000; ++i) values.push_back(std::ldexp(static_cast<double>(random() % (uint64_t{1} << 53)), -j));
  }
  for (int k = 1; k <= 100000; ++k) values.push_back(k);
  // Decimals of 18 digits ending in 5: the halfway points of the grid of 17.
  for (int i = 0; i < 100000; ++i) {
    const std::string text = std::to_string(1 + random() % 99999) + "." + std::to_string(random() % 1000000000000) + "5";
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    values.insert(values.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)});
  }
  expect_library_text(values, "exact bounds");
}

TEST(ShortestDouble, MatchesTheLibraryAlongADrawnTrack) {
  // Coordinates as a map's drawing makes them: a metre at a time along
  // straights and curves.
  std::vector<double> values;
  double x = 0, y = 0, heading = 0.3;
  for (int metre = 0; metre < 300000; ++metre) {
    if (metre % 2000 >= 1500) heading += 1.0 / 800;
    x += std::cos(heading);
    y -= std::sin(heading);
    values.push_back(x);
    values.push_back(y);
  }
  expect_library_text(values, "track");
}

}  // namespace
}  // namespace scenpack
