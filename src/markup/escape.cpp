/*
 * Turns text into JSON string literals, XML text and terminal-safe lines. JSON and XML walk the
 * text in runs: plain_run measures a stretch of bytes that a 256-entry table, built at compile
 * time from each format's special bytes, marks as needing no change, and that stretch is copied
 * whole. Any other position is read as one character by next_character, which falls back to
 * Windows-1252 for a byte that does not begin well-formed UTF-8, and that character is then
 * escaped, dropped or re-encoded. terminal_text works byte by byte instead, without decoding.
 */
#include "markup/escape.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/utf8.h"
#include "base/windows_1252.h"

namespace scenpack {
namespace {

// The character at text[i] and the number of bytes it takes: a well-formed
// UTF-8 sequence, or else one byte read as Windows-1252.
size_t next_character(std::string_view text, size_t i, char32_t* c) {
  const auto byte = static_cast<unsigned char>(text[i]);
  if (byte >= 0x80) {
    // A result of 0 means no well-formed sequence starts here, so only this one byte is consumed.
    if (size_t n = utf8_sequence(text, i, c); n > 0) return n;
  }
  *c = windows_1252_code_point(byte);
  return 1;
}

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

void append_json_escape(std::string& out, char32_t c) {
  static const char* hex = "0123456789abcdef";
  out += "\\u00";
  out += hex[(c >> 4) & 15];
  out += hex[c & 15];
}

// The bytes that go out as they are: printable ASCII but those `special`.
using PlainBytes = std::array<bool, 256>;

template <typename Special>
constexpr PlainBytes plain_bytes(Special special) {
  PlainBytes plain{};
  // Bytes outside 0x20..0x7E stay false, so controls and every byte from 0x80 up always go through
  // next_character.
  for (size_t byte = 0x20; byte < 0x7F; ++byte) plain[byte] = !special(static_cast<unsigned char>(byte));
  return plain;
}

// How many bytes from text[i] on are plain: such a run goes out as it is,
// each byte its own character.
size_t plain_run(std::string_view text, size_t i, const PlainBytes& plain) {
  size_t n = i;
  while (n < text.size() && plain[static_cast<unsigned char>(text[n])]) ++n;
  // Is 0 when text[i] itself is not plain, which sends the caller to next_character.
  return n - i;
}

constexpr bool json_special(unsigned char byte) { return byte == '"' || byte == '\\'; }
constexpr bool xml_special(unsigned char byte) {
  return byte == '&' || byte == '<' || byte == '>' || byte == '"' || byte == '\'';
}
constexpr PlainBytes kJsonPlain = plain_bytes(json_special);
constexpr PlainBytes kXmlPlain = plain_bytes(xml_special);

}  // namespace

std::string json_string(std::string_view text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  for (size_t i = 0; i < text.size();) {
    if (const size_t plain = plain_run(text, i, kJsonPlain); plain > 0) {
      out.append(text, i, plain);
      i += plain;
      continue;
    }
    char32_t c = 0;
    i += next_character(text, i, &c);
    // Quote, backslash, LF, CR and tab get their short escapes ahead of the general
    // control-character case.
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Anything not a control character is re-encoded as UTF-8, so a byte read as Windows-1252
        // comes out as its UTF-8 sequence.
        if (is_control(c)) append_json_escape(out, c);
        else append_utf8(out, c);
    }
  }
  out += '"';
}

std::string xml_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_xml_text(out, text);
  return out;
}

void append_xml_text(std::string& out, std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    if (const size_t plain = plain_run(text, i, kXmlPlain); plain > 0) {
      out.append(text, i, plain);
      i += plain;
      continue;
    }
    char32_t c = 0;
    i += next_character(text, i, &c);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      // Tab and line ends are kept as they are, though is_control counts them.
      case '\t': case '\n': case '\r': out += static_cast<char>(c); break;
      default:
        // Other controls are dropped.
        if (is_control(c)) break;
        append_utf8(out, is_noncharacter(c) ? char32_t{0xFFFD} : c);
    }
  }
}

std::string terminal_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Flipping bit 0x40 gives the caret form: ESC 0x1B becomes "^[" and DEL 0x7F becomes "^?".
    // Bytes from 0x80 up are never changed.
    if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
      out += '^';
      out += static_cast<char>(byte ^ 0x40);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace scenpack
