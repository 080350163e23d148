// Numbers right-aligned in columns, written fast for the million lines of a
// route map: spaces before the text, a longer text taking the room it needs.
// `at` has width + kShortestDoubleRoom characters of room; each returns the
// end of what it wrote.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/decimal_digits.h"

namespace scenpack {

// A whole number in decimal digits.
char* write_whole_in_column(char* at, uint64_t n, size_t width);

// Beyond this the thousandths no longer fit a double's 53 bits exactly.
inline constexpr double kLargestThousandths = 1e12;

// v x 1000 rounded to a whole number as the fixed form with three decimals
// rounds it (the nearest, a tie to the even), into `thousandths`; false
// where more than the product is needed: v not finite or beyond 10^12, or
// a product that is itself a half, v x 1000 lying on either side of it.
inline bool rounded_thousandths(double v, int64_t& thousandths) {
  // Added and taken away again, it rounds a double under 2^51 to the
  // nearest whole number, a tie to the even.
  constexpr double kRoundingShift = 0x1.8p52;
  if (!(std::fabs(v) < kLargestThousandths)) return false;
  const double scaled = v * 1000.0;
  const double rounded = (scaled + kRoundingShift) - kRoundingShift;
  if (std::fabs(scaled - rounded) == 0.5) return false;
  thousandths = static_cast<int64_t>(rounded);
  return true;
}

// A length in metres to the millimetre: three decimals, rounded as the
// standard library's fixed form with a precision of 3 rounds (the nearest,
// a tie to the even); "0.000" rather than "-0.000". What is not finite, or
// too long for three decimals to be exact, is written as its shortest text.
char* write_thousandths_in_column(char* at, double v, size_t width);

// Whole numbers that mostly count up by one, as the metres of a map's
// lines: each number's text is the one before with its last digits carried,
// not written anew.
class CountingColumn {
 public:
  explicit CountingColumn(size_t width) : width_(width) {}

  // As write_whole_in_column(at, n, width).
  char* write(char* at, uint64_t n) {
    if (kept_ && n == last_ + 1 && text_[width_ - 1] != '9') {
      ++text_[width_ - 1];
      last_ = n;
    } else if (!take(n)) {
      return write_whole_in_column(at, n, width_);
    }
    std::memcpy(at, text_.data(), kKeptWidth);  // all at once: the rest is room
    return at + width_;
  }

 private:
  static constexpr size_t kKeptWidth = 24;  // wider columns are written anew

  // Keeps n's text, carried from the last one's where it follows it; false
  // when it does not fit the column.
  bool take(uint64_t n);
  bool carried_into_next();

  size_t width_;
  std::array<char, kKeptWidth + 40> text_{};  // the room write_whole_in_column() wants
  uint64_t last_ = 0;
  bool kept_ = false;  // text_ holds last_ in width_ columns
};

// Lengths in metres to the millimetre that move little from line to line,
// as a map's coordinates do: the text before the last whole metre (blanks,
// a sign, the tens of metres) is kept from the line before while it stays
// the same, and only the last four digits are written. Each text is the
// one write_thousandths_in_column(at, v, width) writes.
class ThousandthsColumn {
 public:
  explicit ThousandthsColumn(size_t width) : width_(width) {}

  char* write(char* at, double v) {
    int64_t thousandths = 0;
    if (width_ < kTail || width_ > kTail + kKeptWidth || !rounded_thousandths(v, thousandths)) {
      return write_thousandths_in_column(at, v, width_);
    }
    const bool negative = thousandths < 0;
    const uint64_t size = static_cast<uint64_t>(negative ? -thousandths : thousandths);
    const uint64_t tens = size / 10000;
    const uint64_t last = size % 10000;  // the last whole metre and the thousandths
    if ((!kept_ || tens != tens_ || negative != negative_) && !keep_head(tens, negative)) {
      return write_thousandths_in_column(at, v, width_);
    }
    std::memcpy(at, head_.data(), kKeptWidth);  // all at once: the rest is room or written over
    char* end = at + width_;
    const char* metre_and_tenths = &kTwoDigits[2 * (last / 100)];
    end[-5] = metre_and_tenths[0];
    end[-4] = '.';
    end[-3] = metre_and_tenths[1];
    std::memcpy(end - 2, &kTwoDigits[2 * (last % 100)], 2);
    return end;
  }

 private:
  static constexpr size_t kTail = 5;  // the last whole metre, the point and three decimals
  static constexpr size_t kKeptWidth = 24;

  // Keeps the text before the last whole metre for `tens` tens of metres;
  // false when it does not fit the column.
  bool keep_head(uint64_t tens, bool negative);

  size_t width_;
  std::array<char, kKeptWidth> head_{};
  uint64_t tens_ = 0;
  bool negative_ = false;
  bool kept_ = false;  // head_ holds the text for tens_ and negative_
};

}  // namespace scenpack
