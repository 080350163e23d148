// The shortest text that reads back as a given double, written as
// std::to_chars(first, last, v) writes it (the shorter of the fixed and the
// scientific forms, the fixed one on a tie), only faster for the values a
// route map is made of.
#pragma once

#include <cstddef>

namespace scenpack {

// The longest of the texts ("-2.2250738585072014e-308").
constexpr size_t kShortestDoubleLength = 24;
// The room the writer needs: more than the text, as it stores its digits a
// whole word at a time.
constexpr size_t kShortestDoubleRoom = 40;

// Writes the shortest text of `v` at `at`, which has kShortestDoubleRoom
// characters of room, and returns the end of the text; what it wrote past
// the end is left to be written over.
char* write_shortest_double(char* at, double v);

// The same text right-aligned in `width` columns, spaces before it (a
// longer text takes the room it needs); `at` has width + kShortestDoubleRoom
// characters of room.
char* write_shortest_double_in_column(char* at, double v, size_t width);

}  // namespace scenpack
