/*
 * Pads a text or a whole number with blanks to a column width and appends it to a line. The number
 * version builds its blanks and digits side by side in one stack buffer, so they go in one append.
 */
#include "view/columns.h"

#include <array>
#include <charconv>
#include <cstring>

namespace scenpack {

void append_padded(std::string& line, std::string_view text, size_t width, bool right) {
  const size_t blanks = text.size() < width ? width - text.size() : 0;
  if (right) line.append(blanks, ' ');
  line += text;
  if (!right) line.append(blanks, ' ');
}

void append_padded(std::string& line, int64_t number, size_t width) {
  constexpr size_t kMostBlanks = 24;
  std::array<char, kMostBlanks + 24> text;
  char* const digits = text.data() + kMostBlanks;
  const size_t length = static_cast<size_t>(std::to_chars(digits, text.data() + text.size(), number).ptr - digits);
  const size_t blanks = length < width ? width - length : 0;
  // More than 24 blanks do not fit before the digits, so a wider column falls back to the text
  // version with the same result.
  if (blanks > kMostBlanks) {
    append_padded(line, std::string_view(digits, length), width, true);
    return;
  }
  std::memset(digits - blanks, ' ', blanks);
  line.append(digits - blanks, blanks + length);
}

}  // namespace scenpack
