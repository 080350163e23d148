#include "base/shortest_double.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "base/decimal_digits.h"

namespace scenpack {
namespace {

#if defined(__SIZEOF_INT128__)
__extension__ using Wide = unsigned __int128;

constexpr uint64_t kFractionMask = (uint64_t{1} << 52) - 1;

// digits x 10^exponent, the digits with no trailing zero.
struct Decimal {
  uint64_t digits = 0;
  int exponent = 0;
};

// The general case of what follows, for two digits fewer or more: digits
// fall away while a multiple of ten is left within the bounds [lo, hi] of
// the 17-digit grid, the double's own digits `kept` (and `part` below them,
// of 2^shift) cut as far, remembering the last digit cut and whether
// anything after it was not zero; then the nearest grid point, a tie to the
// even one.
bool fewest_digits(uint64_t kept, uint64_t part, int shift, uint64_t lo, uint64_t hi, int fraction_digits,
                   Decimal& out) {
  uint64_t last_cut = 0;
  bool zeros_after = part == 0;
  int removed = 0;
  while ((lo + 9) / 10 <= hi / 10) {
    lo = (lo + 9) / 10;
    hi /= 10;
    zeros_after = zeros_after && last_cut == 0;
    last_cut = kept % 10;
    kept /= 10;
    ++removed;
  }
  bool up;
  if (removed == 0) {
    const uint64_t half = uint64_t{1} << (shift - 1);
    up = part > half || (part == half && (kept & 1) != 0);
  } else {
    up = last_cut > 5 || (last_cut == 5 && (!zeros_after || (kept & 1) != 0));
  }
  out = {std::clamp(kept + (up ? 1 : 0), lo, hi), removed - fraction_digits};
  return true;
}

// For a positive double of 1 to 2^53 (exclusive) with the bits `bits`: the
// decimal with the fewest digits among those that read back as it, the
// nearest to it of those, the one whose last digit is even when two are as
// near. False for any other double (and, as a guard, were there no point of
// the grid within the bounds: 17 significant digits always leave one).
//
// The double is m / 2^q. Every bound is exact: the decimals on the grid of
// 17 significant digits (10^-f, f digits after the point) are the integers
// n with n x 2^(q+2) within [lower, upper], the bounds scaled by 10^f x
// 2^(q+2), which need at most 109 bits. The bounds themselves read back as
// the double when its m is even (a read rounds a tie to the even one).
bool shortest_decimal(uint64_t bits, Decimal& out) {
  const int biased_exponent = static_cast<int>(bits >> 52) & 0x7ff;
  if (biased_exponent < 1023 || biased_exponent > 1023 + 52) return false;
  const uint64_t m = (uint64_t{1} << 52) | (bits & kFractionMask);
  const int q = 1075 - biased_exponent;
  const int fraction_digits = 17 - decimal_digit_count(m >> q);
  const uint64_t scale = kPowersOfTen[static_cast<size_t>(fraction_digits)];
  // The gap below is half the gap above when m is the smallest of its
  // exponent: the double below has the exponent below.
  const uint64_t below = (bits & kFractionMask) == 0 ? 1 : 2;
  const Wide center = Wide{m << 2} * scale;
  const int shift = q + 2;
  const uint64_t low_bits = (uint64_t{1} << shift) - 1;
  const bool bounds_read_back = (m & 1) == 0;
  uint64_t kept = static_cast<uint64_t>(center >> shift);
  const uint64_t part = static_cast<uint64_t>(center) & low_bits;  // of 2^shift, below the grid

  // The bounds, 2 x scale above the center and below x scale under it,
  // taken from the center's grid point: within 64 bits.
  // (Conditions of the data are combined with & and |, not && and ||: the
  // processor cannot guess them, and a wrong guess costs more than both
  // sides.)
  const uint64_t above = part + 2 * scale;
  const uint64_t hi = kept + (above >> shift) - (((above & low_bits) == 0) & !bounds_read_back);
  const int64_t under = static_cast<int64_t>(below * scale) - static_cast<int64_t>(part);
  // The shift rounds down, also below zero.
  const uint64_t lo = kept - static_cast<uint64_t>(under >> shift) +
                      (((static_cast<uint64_t>(under) & low_bits) == 0) & !bounds_read_back);
  if (lo > hi) return false;

  // One digit fewer as often as not: the nearest grid point at both
  // lengths worked out, and one of them chosen.
  const uint64_t lo1 = (lo + 9) / 10, hi1 = hi / 10;
  const bool fewer = lo1 <= hi1;
  if (fewer & ((lo1 + 9) / 10 <= hi1 / 10)) return fewest_digits(kept, part, shift, lo, hi, fraction_digits, out);
  const uint64_t half = uint64_t{1} << (shift - 1);
  const bool up = (part > half) | ((part == half) & ((kept & 1) != 0));
  const uint64_t kept1 = kept / 10, cut1 = kept % 10;
  const bool up1 = (cut1 > 5) | ((cut1 == 5) & ((part != 0) | ((kept1 & 1) != 0)));
  const uint64_t nearest = fewer ? kept1 + up1 : kept + up;
  out = {std::clamp(nearest, fewer ? lo1 : lo, fewer ? hi1 : hi), static_cast<int>(fewer) - fraction_digits};
  return true;
}

// The eight digits of n < 10^8 as the eight bytes of a word, the first
// digit in the lowest byte: each step splits every number of the word in
// two at once (by 10,000, then by 100 and by 10, in lanes of 32, 16 and 8
// bits), so that no digit waits for the one before it.
uint64_t eight_digits(uint32_t n) {
  const uint64_t fours = (n / 10000) | uint64_t{n % 10000} << 32;
  const uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007F;  // each lane / 100
  const uint64_t twos = hundreds | (fours - hundreds * 100) << 16;
  const uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000F;  // each lane / 10
  return (tens | (twos - tens * 10) << 8) + 0x3030303030303030;
}

// Stores the last `count` digits (1 to 16) of n < 10^16 at `at` as 8 or 16
// bytes: the digits, then what is left of the word, to be written over.
void store_last_digits(char* at, uint64_t n, int count) {
  if (count <= 8) {  // a map's whole parts: one word
    const uint64_t last = eight_digits(static_cast<uint32_t>(n)) >> (8 * (8 - count));
    std::memcpy(at, &last, 8);
    return;
  }
  const Wide all = Wide{eight_digits(static_cast<uint32_t>(n % 100000000))} << 64 |
                   eight_digits(static_cast<uint32_t>(n / 100000000));
  const Wide last = all >> (8 * (16 - count));
  const uint64_t first_half = static_cast<uint64_t>(last), second_half = static_cast<uint64_t>(last >> 64);
  std::memcpy(at, &first_half, 8);
  std::memcpy(at + 8, &second_half, 8);
}

// The shortest text of a double as a whole part, a point and a fraction.
struct PointForm {
  bool negative = false;
  uint64_t whole = 0;
  uint64_t fraction = 0;
  int whole_digits = 0;
  int fraction_digits = 0;  // the fraction's leading zeros included
  size_t length() const { return static_cast<size_t>(negative + whole_digits + 1 + fraction_digits); }
};

// The shortest text of a double of 1 to 2^53 in magnitude when it takes the
// point form; false for every other form, rare in a map and left to the
// library.
bool point_form(uint64_t bits, PointForm& form) {
  if constexpr (std::endian::native != std::endian::little) return false;  // the digits' words are laid out for it
  Decimal d;
  if (!shortest_decimal(bits & ~(uint64_t{1} << 63), d) || d.exponent >= 0) return false;
  // The whole part is the double's own: were a whole number between the
  // two, it would read back as the double with fewer digits.
  const int q = 1075 - (static_cast<int>(bits >> 52) & 0x7ff);
  form.negative = (bits >> 63) != 0;
  form.whole = ((uint64_t{1} << 52) | (bits & kFractionMask)) >> q;
  form.whole_digits = decimal_digit_count(form.whole);
  form.fraction_digits = -d.exponent;
  form.fraction = d.digits - form.whole * kPowersOfTen[static_cast<size_t>(form.fraction_digits)];
  return true;
}

// The digits go out as words from registers, never stored in pieces and
// read back whole.
char* write_point_form(char* at, const PointForm& form) {
  if (form.negative) *at++ = '-';
  store_last_digits(at, form.whole, form.whole_digits);
  at += form.whole_digits;
  *at++ = '.';
  store_last_digits(at, form.fraction, form.fraction_digits);
  return at + form.fraction_digits;
}
#else
struct PointForm {
  size_t length() const { return 0; }
};
bool point_form(uint64_t, PointForm&) { return false; }
char* write_point_form(char* at, const PointForm&) { return at; }
#endif

// Spaces for `count` columns, written eight at a time (up to 7 more).
void put_spaces(char* at, size_t count) {
  constexpr uint64_t kEightSpaces = 0x2020202020202020;
  for (size_t i = 0; i < count; i += 8) std::memcpy(at + i, &kEightSpaces, 8);
}

}  // namespace

char* write_shortest_double(char* at, double v) {
  PointForm form;
  if (point_form(std::bit_cast<uint64_t>(v), form)) return write_point_form(at, form);
  return std::to_chars(at, at + kShortestDoubleRoom, v).ptr;
}

char* write_shortest_double_in_column(char* at, double v, size_t width) {
  PointForm form;
  if (point_form(std::bit_cast<uint64_t>(v), form)) {
    const size_t spaces = width > form.length() ? width - form.length() : 0;
    put_spaces(at, spaces);
    return write_point_form(at + spaces, form);
  }
  std::array<char, kShortestDoubleRoom> text;
  const size_t length = static_cast<size_t>(std::to_chars(text.data(), text.data() + text.size(), v).ptr - text.data());
  const size_t spaces = width > length ? width - length : 0;
  put_spaces(at, spaces);
  std::memcpy(at + spaces, text.data(), length);
  return at + spaces + length;
}

}  // namespace scenpack
