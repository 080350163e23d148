#include "markup/xml_writer.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "markup/escape.h"

namespace scenpack {

void XmlWriter::start_tag(std::string_view name, std::initializer_list<XmlAttribute> attributes) {
  out_ += '<';
  out_ += name;
  for (const XmlAttribute& a : attributes) {
    out_ += ' ';
    out_ += a.first;
    out_ += "=\"";
    append_xml_text(out_, a.second);
    out_ += '"';
  }
}

XmlWriter& XmlWriter::open(std::string_view name, std::initializer_list<XmlAttribute> attributes) {
  start_tag(name, attributes);
  out_ += '>';
  open_.emplace_back(name);
  return *this;
}

XmlWriter& XmlWriter::close() {
  if (open_.empty()) return *this;
  out_ += "</" + open_.back() + ">";
  open_.pop_back();
  return *this;
}

XmlWriter& XmlWriter::leaf(std::string_view name, std::initializer_list<XmlAttribute> attributes) {
  start_tag(name, attributes);
  out_ += "/>";
  return *this;
}

XmlWriter& XmlWriter::element(std::string_view name, std::string_view text,
                              std::initializer_list<XmlAttribute> attributes) {
  start_tag(name, attributes);
  out_ += '>';
  append_xml_text(out_, text);
  out_ += "</";
  out_ += name;
  out_ += '>';
  return *this;
}

XmlWriter& XmlWriter::content(std::string_view text) {
  append_xml_text(out_, text);
  return *this;
}

XmlWriter& XmlWriter::raw(std::string_view markup) {
  out_ += markup;
  return *this;
}

namespace {

// `v` with `decimals` digits after the point, rounded as printf's "%.*f"
// rounds (to nearest, ties to even, from the exact binary value).
std::string fixed_digits(double v, int decimals) {
  // Most numbers fit here; 1e300, say, is written whole through printf.
  std::array<char, 64> digits;
  const auto r = std::to_chars(digits.data(), digits.data() + digits.size(), v, std::chars_format::fixed, decimals);
  if (r.ec == std::errc()) return std::string(digits.data(), r.ptr);
  const int length = std::snprintf(nullptr, 0, "%.*f", decimals, v);
  if (length <= 0) return "0";
  std::string s(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(s.data(), s.size(), "%.*f", decimals, v);
  s.pop_back();
  return s;
}

// The same for the numbers of a picture, which are most of its text,
// written at `at` (room for 24 characters): |v| * 10^decimals rounded in
// integers, from v's exact binary value, when that value is m * 2^-s with a
// 53-bit m and 1 <= s <= 63 (about 2^-10 <= |v| < 2^52) and decimals <= 3;
// the end of the text, or none otherwise.
char* fixed_digits_fast(char* at, double v, int decimals) {
  if (decimals < 0 || decimals > 3) return nullptr;
  const auto bits = std::bit_cast<uint64_t>(v);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  const int shift = 1075 - biased;  // v = m * 2^-shift
  if (biased == 0 || shift < 1 || shift > 63) return nullptr;
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const uint64_t scaled = m * scale;  // below 2^63
  uint64_t units = scaled >> shift;
  const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
  const uint64_t half = uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (units & 1) != 0)) ++units;
  if (bits >> 63) *at++ = '-';
  std::array<char, 24> digits;
  char* const end = digits.data() + digits.size();
  char* start = end;
  // At least one digit before the point: as many zeros as that takes.
  for (int written = 0; units != 0 || written <= decimals; ++written, units /= 10) {
    *--start = static_cast<char>('0' + units % 10);
  }
  const auto whole = static_cast<size_t>(end - start) - static_cast<size_t>(decimals);
  std::memcpy(at, start, whole);
  at += whole;
  if (decimals > 0) {
    *at++ = '.';
    std::memcpy(at, start + whole, static_cast<size_t>(decimals));
    at += decimals;
  }
  return at;
}

// Drops trailing zeros after a point, and the point when nothing is left
// after it; "-0" becomes "0".
void trim_number(std::string& out, size_t from) {
  if (out.find('.', from) != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  if (std::string_view(out).substr(from) == "-0") out.erase(from, 1);
}

}  // namespace

void append_svg_number(std::string& out, double v, int decimals) {
  const size_t from = out.size();
  if (!std::isfinite(v)) {
    out += '0';
    return;
  }
  std::array<char, 32> text;
  if (char* end = fixed_digits_fast(text.data(), v, decimals)) {
    out.append(text.data(), static_cast<size_t>(end - text.data()));
  } else {
    out += fixed_digits(v, decimals);
  }
  trim_number(out, from);
}

std::string svg_number(double v, int decimals) {
  std::string s;
  append_svg_number(s, v, decimals);
  return s;
}

}  // namespace scenpack
