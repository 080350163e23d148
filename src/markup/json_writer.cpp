/*
 * Builds JSON text in the buffer out_ through chained calls. first_in_level_ is a stack with one
 * entry per open object or array, true while that level has no element yet. Before each element,
 * before_value uses it to write the comma and, when pretty_, a line break indented two spaces per
 * open level. after_key_ lets the value that follows key() come right after ": ". take_text hands
 * over the text and leaves the buffer empty.
 */
#include "markup/json_writer.h"

#include <array>
#include <charconv>
#include <cmath>

#include "base/shortest_double.h"
#include "markup/escape.h"

namespace scenpack {

std::string shortest_number(double v) {
  std::array<char, kShortestDoubleRoom> text;
  return std::string(text.data(), write_shortest_double(text.data(), v));
}

std::string JsonWriter::take_text() {
  std::string taken;
  taken.swap(out_);
  return taken;
}

void JsonWriter::new_line(size_t depth) {
  out_ += '\n';
  out_.append(2 * depth, ' ');
}

void JsonWriter::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!first_in_level_.empty()) {
    // In pretty mode only the comma is written, because new_line adds the break; compact mode
    // writes ", ".
    if (!first_in_level_.back()) out_.append(", ", pretty_ ? 1 : 2);
    if (pretty_) new_line(first_in_level_.size());
    first_in_level_.back() = false;
  }
}

// An end without its begin writes its bracket (the text shows the misuse)
// and leaves the levels alone.
void JsonWriter::close_level(char bracket) {
  if (first_in_level_.empty()) {
    out_ += bracket;
    return;
  }
  // A level still marked first has no elements, so nothing breaks the line and it closes as "{}"
  // or "[]".
  const bool empty = first_in_level_.back();
  first_in_level_.pop_back();
  // After the pop, the size gives the enclosing depth, so the bracket lines up with the line that
  // opened it.
  if (pretty_ && !empty) new_line(first_in_level_.size());
  out_ += bracket;
}

JsonWriter& JsonWriter::begin_object() {
  before_value();
  out_ += '{';
  first_in_level_.push_back(1);
  return *this;
}

JsonWriter& JsonWriter::end_object() {
  close_level('}');
  return *this;
}

JsonWriter& JsonWriter::begin_array() {
  before_value();
  out_ += '[';
  first_in_level_.push_back(1);
  return *this;
}

JsonWriter& JsonWriter::end_array() {
  close_level(']');
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  before_value();
  append_json_string(out_, name);
  out_.append(": ", 2);
  // The next before_value clears this flag and returns early, so no comma or line break separates
  // a key from its value.
  after_key_ = true;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
  before_value();
  append_json_string(out_, text);
  return *this;
}

JsonWriter& JsonWriter::value(int64_t number) {
  before_value();
  std::array<char, 24> digits;
  // 24 characters hold any int64_t, the longest being INT64_MIN at 20.
  out_.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr);
  return *this;
}

JsonWriter& JsonWriter::value(double number) {
  // JSON has no literal for NaN or infinity, so such a value is written as null.
  if (!std::isfinite(number)) return null();
  before_value();
  std::array<char, kShortestDoubleRoom> text;
  out_.append(text.data(), write_shortest_double(text.data(), number));
  return *this;
}

JsonWriter& JsonWriter::value(bool truth) {
  before_value();
  out_ += truth ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::null() {
  before_value();
  out_ += "null";
  return *this;
}

}  // namespace scenpack
