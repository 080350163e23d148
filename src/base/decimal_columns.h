// Numbers right-aligned in columns, written fast for the million lines of a
// route map: spaces before the text, a longer text taking the room it needs.
// `at` has width + kShortestDoubleRoom characters of room; each returns the
// end of what it wrote.
#pragma once

#include <cstddef>
#include <cstdint>

namespace scenpack {

// A whole number in decimal digits.
char* write_whole_in_column(char* at, uint64_t n, size_t width);

// A length in metres to the millimetre: three decimals, rounded as the
// standard library's fixed form with a precision of 3 rounds (the nearest,
// a tie to the even); "0.000" rather than "-0.000". What is not finite, or
// too long for three decimals to be exact, is written as its shortest text.
char* write_thousandths_in_column(char* at, double v, size_t width);

}  // namespace scenpack
