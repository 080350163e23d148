// The decimal digits of whole numbers, for the writers of numbers.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace scenpack {

// 10^0 to 10^19, every power of ten a uint64_t holds.
inline constexpr std::array<uint64_t, 20> kPowersOfTen = [] {
  std::array<uint64_t, 20> p{};
  p[0] = 1;
  for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// "00" to "99", two characters each.
inline constexpr std::array<char, 200> kTwoDigits = [] {
  std::array<char, 200> d{};
  for (size_t i = 0; i < 100; ++i) {
    d[2 * i] = static_cast<char>('0' + i / 10);
    d[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return d;
}();

// The number of decimal digits of n; none for 0.
inline int decimal_digit_count(uint64_t n) {
  const int guess = (std::bit_width(n) * 1233) >> 12;  // about log10 of 2^width
  return guess + (n >= kPowersOfTen[static_cast<size_t>(guess)] ? 1 : 0);
}

}  // namespace scenpack
