// Numbers right-aligned in columns, written fast for the million lines of a
// route map: spaces before the text, a longer text taking the room it needs.
// `at` has width + kShortestDoubleRoom characters of room; each returns the
// end of what it wrote.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace scenpack {

// A whole number in decimal digits.
char* write_whole_in_column(char* at, uint64_t n, size_t width);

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

}  // namespace scenpack
