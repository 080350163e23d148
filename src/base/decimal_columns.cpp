#include "base/decimal_columns.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "base/decimal_digits.h"
#include "base/shortest_double.h"

namespace scenpack {
namespace {

// The blanks written at once, before a column's text is written over them.
constexpr size_t kBlanksAtOnce = 16;

// The number of decimal digits of n (1 for 0).
size_t digit_count(uint64_t n) { return n == 0 ? 1 : static_cast<size_t>(decimal_digit_count(n)); }

// Writes n's digits so that they end just before `end`.
void digits_ending_at(char* end, uint64_t n) {
  while (n >= 100) {
    end -= 2;
    std::memcpy(end, &kTwoDigits[2 * (n % 100)], 2);
    n /= 100;
  }
  if (n >= 10) {
    std::memcpy(end - 2, &kTwoDigits[2 * n], 2);
  } else {
    end[-1] = static_cast<char>('0' + n);
  }
}

// Blanks where a text of `length` stands right-aligned in `width` columns;
// the end of the column.
char* column_end(char* at, size_t length, size_t width) {
  if (width <= kBlanksAtOnce) {
    std::memset(at, ' ', kBlanksAtOnce);  // one store: the text is written over the rest
  } else {
    std::memset(at, ' ', width);
  }
  return at + std::max(width, length);
}

// The exact decimal rounding, for a product by 1000 that lands on a half.
char* write_exactly_rounded(char* at, double v, size_t width) {
  std::array<char, 32> text;
  const char* end = std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed, 3).ptr;
  std::string_view written(text.data(), static_cast<size_t>(end - text.data()));
  if (written == "-0.000") written.remove_prefix(1);
  char* column = column_end(at, written.size(), width);
  std::memcpy(column - written.size(), written.data(), written.size());
  return column;
}

}  // namespace

char* write_whole_in_column(char* at, uint64_t n, size_t width) {
  char* end = column_end(at, digit_count(n), width);
  digits_ending_at(end, n);
  return end;
}

char* write_thousandths_in_column(char* at, double v, size_t width) {
  int64_t thousandths = 0;
  if (!rounded_thousandths(v, thousandths)) {
    if (!(std::fabs(v) < kLargestThousandths)) return write_shortest_double_in_column(at, v, width);
    return write_exactly_rounded(at, v, width);
  }
  const bool negative = thousandths < 0;
  const uint64_t size = static_cast<uint64_t>(negative ? -thousandths : thousandths);
  const uint64_t whole = size / 1000;
  const uint64_t fraction = size % 1000;
  const size_t whole_digits = digit_count(whole);
  char* end = column_end(at, whole_digits + 4 + (negative ? 1 : 0), width);
  end[-3] = static_cast<char>('0' + fraction / 100);
  std::memcpy(end - 2, &kTwoDigits[2 * (fraction % 100)], 2);
  end[-4] = '.';
  digits_ending_at(end - 4, whole);
  if (negative) end[-5 - static_cast<std::ptrdiff_t>(whole_digits)] = '-';
  return end;
}

// The text of last_ + 1 from that of last_; false when it would need a
// column more than it has.
bool CountingColumn::carried_into_next() {
  size_t i = width_;
  while (i > 0 && text_[i - 1] == '9') text_[--i] = '0';
  if (i == 0) return false;
  text_[i - 1] = text_[i - 1] == ' ' ? '1' : static_cast<char>(text_[i - 1] + 1);
  return true;
}

bool CountingColumn::take(uint64_t n) {
  kept_ = width_ <= kKeptWidth && kept_ && n == last_ + 1 && carried_into_next();
  if (!kept_ && width_ <= kKeptWidth) {
    const char* end = write_whole_in_column(text_.data(), n, 0);
    const size_t length = static_cast<size_t>(end - text_.data());
    kept_ = length <= width_;
    if (kept_) {
      std::memmove(text_.data() + (width_ - length), text_.data(), length);
      std::memset(text_.data(), ' ', width_ - length);
    }
  }
  last_ = n;
  return kept_;
}

bool ThousandthsColumn::keep_head(uint64_t tens, bool negative) {
  const size_t room = width_ - kTail;
  const size_t length = (tens > 0 ? digit_count(tens) : 0) + (negative ? 1 : 0);
  kept_ = length <= room;
  if (!kept_) return false;
  head_.fill(' ');
  if (tens > 0) digits_ending_at(head_.data() + room, tens);
  if (negative) head_[room - length] = '-';
  tens_ = tens;
  negative_ = negative;
  return true;
}

}  // namespace scenpack
