// Text set in columns: a text or a whole number padded with blanks to a
// width, appended to the line being made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace scenpack {

// Appends `text` to `line` in `width` columns, right- or left-aligned
// (wider text takes the room it needs).
void append_padded(std::string& line, std::string_view text, size_t width, bool right);

// The same for a whole number, right-aligned: its blanks and digits made
// side by side and appended at once.
void append_padded(std::string& line, int64_t number, size_t width);

}  // namespace scenpack
