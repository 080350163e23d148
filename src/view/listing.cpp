/*
 * Writes a compiled scenario as a text or JSON listing, handing output to a sink in pieces of
 * about 64 KiB so a large cell table or map is never held whole. Text goes through PieceWriter.
 * JSON goes through a JsonWriter whose text is handed on and forgotten once it makes a piece. In
 * both, a sink that returns false stops the listing early. Sections come in the order records,
 * cells, map; each row joins its raw numeric fields with the meaning built from them, and filters
 * choose the cells, records and metres shown.
 */
#include "view/listing.h"

#include <algorithm>
#include <span>
#include <type_traits>
#include <vector>

#include "format/encoding.h"
#include "markup/json_writer.h"
#include "view/author_terms.h"
#include "view/columns.h"
#include "view/map_lines.h"
#include "view/names.h"
#include "view/shown_text.h"

namespace scenpack {
namespace {

constexpr size_t kPieceSize = 64 * 1024;  // what is handed on at a time

// Text gathered into pieces of about kPieceSize; the rest handed on by
// finish(). Once the sink wants no more, text is dropped and wanted() is
// false, for the listing to stop.
class PieceWriter {
 public:
  explicit PieceWriter(const TextSink& sink) : sink_(sink) {}
  PieceWriter& operator+=(std::string_view more) {
    // Once the sink has refused, text is dropped here instead of gathered.
    if (!wanted_) return *this;
    text_ += more;
    // Gathered text is handed on only once it reaches kPieceSize, so each piece is at least that
    // long.
    if (text_.size() >= kPieceSize) hand_on_gathered();
    return *this;
  }
  // A large piece handed on as it is, after what was gathered before it.
  void hand_on(std::string_view piece) {
    // Gathered text goes first, so the sink sees text in the order it was added.
    hand_on_gathered();
    if (wanted_ && !piece.empty()) wanted_ = sink_(piece);
  }
  void finish() { hand_on_gathered(); }
  bool wanted() const { return wanted_; }

 private:
  void hand_on_gathered() {
    if (wanted_ && !text_.empty()) wanted_ = sink_(text_);
    // The text is cleared even when the sink refused, so dropped text never piles up.
    text_.clear();
  }

  // Held by reference, so the sink must outlive the writer.
  const TextSink& sink_;
  std::string text_;
  bool wanted_ = true;
};

// Hands on the JSON written so far once it makes a piece; false when the
// sink wants no more.
bool hand_on_json(JsonWriter& w, const TextSink& sink) {
  if (w.text().size() < kPieceSize) return true;
  const bool wanted = sink(w.text());
  // Forgetting the handed-on text keeps the writer's text near one piece in size.
  w.forget_text();
  return wanted;
}

bool wanted(const CellFilter& f, int32_t cell, const Cella& c) {
  // Without a narrowing filter only cells holding an object are listed; with one, empty cells in
  // range are listed too, with bounds inclusive.
  if (!f.narrows()) return c.tipo != kind::kNothing;
  if (f.first_cell && cell < *f.first_cell) return false;
  if (f.last_cell && cell > *f.last_cell) return false;
  return !f.kind || c.tipo == *f.kind;
}

// A record whose role is "free" is listed only when it differs from a default Scheda; records with
// other roles are always listed.
bool record_wanted(const Scheda& s, const std::string& role) { return role != "free" || !(s == Scheda{}); }

const Records* records_of(const CompiledScenario& s) { return s.schede ? &*s.schede : nullptr; }

std::string padded(std::string_view text, size_t width, bool right) {
  std::string out;
  append_padded(out, text, width, right);
  return out;
}

template <typename Row>
std::string field_header(const Row& row) {
  std::string line;
  auto visit = [&](std::string_view name, const auto& v) {
    // String fields get no column; only numbers sit in the 7-wide columns, so these names line up
    // with append_field_values.
    if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
      line += ' ';
      line += padded(name, 7, true);
    }
  };
  if constexpr (std::is_same_v<Row, Cella>) for_each_cella_field(row, visit);
  else for_each_scheda_field(row, visit);
  return line;
}

// Appends the row's numbers to `line`, each in its column.
template <typename Row>
void append_field_values(std::string& line, const Row& row) {
  auto visit = [&](std::string_view, const auto& v) {
    if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
      line += ' ';
      append_padded(line, static_cast<int64_t>(v), 7);
    }
  };
  if constexpr (std::is_same_v<Row, Cella>) for_each_cella_field(row, visit);
  else for_each_scheda_field(row, visit);
}

template <typename Row>
std::string field_values(const Row& row) {
  std::string line;
  append_field_values(line, row);
  return line;
}

template <typename Row>
void json_fields(JsonWriter& w, const Row& row) {
  auto visit = [&](std::string_view name, const auto& v) {
    w.key(name);
    // In JSON, string fields are included in decoded form, and numbers are widened to int64_t.
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) w.value(decoded_text(v));
    else w.value(static_cast<int64_t>(v));
  };
  if constexpr (std::is_same_v<Row, Cella>) for_each_cella_field(row, visit);
  else for_each_scheda_field(row, visit);
}

void json_meaning(JsonWriter& w, const Meaning& m) {
  for (const auto& [name, v] : m.values) w.key(name).value(v);
  for (const auto& [name, text] : m.texts) w.key(name).value(text);
}

void records_text(PieceWriter& out, const Records& schede, const std::vector<Cella>* celle, bool raw) {
  const auto roles = record_roles(schede, celle);
  out += "records (" + std::to_string(kRecordCount) + (raw ? ")\n" : ", those in use)\n");
  out += padded("record", 6, true) + "  " + padded("role", 24, false) + field_header(Scheda{}) +
         (raw ? "  testo\n" : "  meaning\n");
  // Checking wanted() means a refused sink ends the listing without building more rows.
  for (size_t r = 0; r < schede.size() && out.wanted(); ++r) {
    const Scheda& s = schede[r];
    if (!raw && !record_wanted(s, roles[r])) continue;
    // A raw row shows the record's own text; other rows show its meaning, which is empty for roles
    // record_meaning does not know, leaving no trailing column.
    const std::string tail = raw ? shown_text(s.testo) : record_meaning(s, roles[r]).text;
    out += padded(std::to_string(r), 6, true) + "  " + padded(roles[r], 24, false) + field_values(s) +
           (tail.empty() ? "" : "  " + tail) + "\n";
  }
}

void cells_text(PieceWriter& out, const std::vector<Cella>& celle, const Records* schede, const CellFilter& f,
                bool raw) {
  out += "cells (" + std::to_string(celle.size()) + (f.narrows() ? ")\n" : ", those that hold something)\n");
  if (raw) {
    out += padded("cell", 7, true) + padded("metre", 9, true) + "  " + padded("kind", 18, false) + field_header(Cella{}) + "\n";
  } else {
    out += padded("cell", 7, true) + "  " + padded("span", 17, false) + "  " + padded("kind", 18, false) +
           field_header(Cella{}) + "  meaning\n";
  }
  // Each row made in one line, kept from row to row.
  std::string line;
  for (size_t i = 0; i < celle.size() && out.wanted(); ++i) {
    const Cella& c = celle[i];
    const int32_t cell = static_cast<int32_t>(i);
    if (!wanted(f, cell, c)) continue;
    // clear keeps the line's capacity, so most rows are made without allocating.
    line.clear();
    append_padded(line, cell, 7);
    if (raw) {
      // A raw row shows the metre the description gives; other rows show the cell's whole span and
      // leave the position to the meaning.
      append_padded(line, cell_metre(cell, c.tipo), 9);
    } else {
      line += "  ";
      append_padded(line, cell_span(cell), 17, false);
    }
    line += "  ";
    append_padded(line, cell_kind_name(c.tipo), 18, false);
    append_field_values(line, c);
    if (!raw) {
      line += "  ";
      line += cell_meaning(c, cell, schede).text;
    }
    line += '\n';
    out += line;
  }
}

void map_text(PieceWriter& out, const CompiledScenario& s, const ListingChoice& choice) {
  const RouteMap& m = *s.mappa;
  // An unsized map counts as 0 metres.
  const int32_t metres = m.sized ? m.last_index + 1 : 0;
  out += "map (" + std::to_string(metres) + " metres, " + std::to_string(m.points_set) + " set)\n";
  out += choice.raw ? "  metre                        x                        y\n"
                    : "  metre        x (m)        y (m)\n";
  // Once the output has failed, no more points are read.
  write_map_lines(*read_map_points(s), choice.filter, choice.raw, choice.run_both, [&out](std::string_view lines) {
    // Each block of lines from write_map_lines is already large, so it goes to the sink as it is,
    // after what was gathered.
    out.hand_on(lines);
    return out.wanted();
  });
  // When fewer points are set than there are metres, one line covers the rest: 1000 metres with
  // 600 set gives "metres 600 to 999: Empty".
  if (m.points_set < metres) {
    out += "metres " + std::to_string(m.points_set) + " to " + std::to_string(metres - 1) + ": Empty\n";
  }
}

void records_json(JsonWriter& w, const Records& schede, const std::vector<Cella>* celle, bool raw) {
  const auto roles = record_roles(schede, celle);
  w.key("records").begin_array();
  // Records are not handed on here; they stay in the writer's text until a cell or point makes a
  // piece.
  for (size_t r = 0; r < schede.size(); ++r) {
    if (!raw && !record_wanted(schede[r], roles[r])) continue;
    w.begin_object().key("record").value(static_cast<int64_t>(r)).key("role").value(roles[r]);
    json_fields(w, schede[r]);
    if (!raw) json_meaning(w, record_meaning(schede[r], roles[r]));
    w.end_object();
  }
  w.end_array();
}

// False when the sink wants no more.
bool cells_json(JsonWriter& w, const std::vector<Cella>& celle, const Records* schede, const CellFilter& f, bool raw,
                const TextSink& sink) {
  w.key("cells").begin_array();
  for (size_t i = 0; i < celle.size(); ++i) {
    const Cella& c = celle[i];
    const int32_t cell = static_cast<int32_t>(i);
    if (!wanted(f, cell, c)) continue;
    w.begin_object().key("cell").value(cell).key("metre").value(cell_metre(cell, c.tipo));
    w.key("kind").value(cell_kind_name(c.tipo));
    json_fields(w, c);
    if (!raw) {
      w.key("span_from").value(cell_first_metre(cell)).key("span_to").value(cell_first_metre(cell) + kCellLength - 1);
      json_meaning(w, cell_meaning(c, cell, schede));
    }
    w.end_object();
    // Handing on after each closed object keeps the writer's text near one piece, even for a long
    // cell table.
    if (!hand_on_json(w, sink)) return false;
  }
  w.end_array();
  return true;
}

// False when the sink wants no more: the walk's remaining blocks are then
// passed over.
bool map_json(JsonWriter& w, const CompiledScenario& s, const CellFilter& f, const TextSink& sink) {
  const RouteMap& m = *s.mappa;
  w.key("map").begin_object();
  w.key("metres").value(m.sized ? m.last_index + 1 : 0).key("points_set").value(m.points_set);
  w.key("points").begin_array();
  bool wanted = true;
  walk_map_points(s, [&](size_t first, std::span<const double> x, std::span<const double> y) {
    // wanted ends this block's loop, and every later block passes over its points.
    for (size_t k = 0; k < x.size() && wanted; ++k) {
      const int64_t metre = static_cast<int64_t>(first + k);
      // Metres outside the filter are read but not written.
      if (!f.covers_metre(first + k)) continue;
      w.begin_object().key("metre").value(metre).key("x").value(x[k]).key("y").value(y[k]).end_object();
      wanted = hand_on_json(w, sink);
    }
  });
  w.end_array().end_object();
  return wanted;
}

// Whether listing_text() lists the records, and the cells.
bool records_listed(const CompiledScenario& s, const CellFilter& f) { return s.schede && !f.narrows(); }
bool cells_listed(const CompiledScenario& s) { return s.celle.has_value(); }

}  // namespace

void listing_text(const CompiledScenario& s, const ListingChoice& choice, const TextSink& sink) {
  PieceWriter out(sink);
  const CellFilter& f = choice.filter;
  bool first = true;
  auto section = [&] {
    // A blank line goes between sections, and none before the first.
    if (!first) out += "\n";
    first = false;
  };
  // Records are left out when the filter narrows, since the filter chooses cells.
  if (records_listed(s, f)) {
    section();
    records_text(out, *s.schede, s.celle ? &*s.celle : nullptr, choice.raw);
  }
  // Later sections are skipped once the sink has refused.
  if (cells_listed(s) && out.wanted()) {
    section();
    cells_text(out, *s.celle, records_of(s), f, choice.raw);
  }
  if (s.mappa && choice.map && out.wanted()) {
    section();
    map_text(out, s, choice);
  }
  out.finish();
}

void map_listing_text(const CompiledScenario& s, const ListingChoice& choice, const TextSink& sink) {
  if (!s.mappa || !choice.map) return;
  PieceWriter out(sink);
  // Adds the blank line that listing_text would put before the map, when records or cells would
  // come before it.
  if (records_listed(s, choice.filter) || cells_listed(s)) out += "\n";
  map_text(out, s, choice);
  out.finish();
}

void listing_json(const CompiledScenario& s, const ListingChoice& choice, const TextSink& sink) {
  const CellFilter& f = choice.filter;
  JsonWriter w(choice.pretty);
  w.begin_object().key("scenario").value(s.nome_scenario).key("train").value(s.numero_treno);
  if (s.schede && !f.narrows()) records_json(w, *s.schede, s.celle ? &*s.celle : nullptr, choice.raw);
  // A refused sink stops the listing here: the object is not closed and the rest is not handed on.
  if (s.celle && !cells_json(w, *s.celle, records_of(s), f, choice.raw, sink)) return;
  if (s.mappa && choice.map && !map_json(w, s, f, sink)) return;
  w.end_object();
  // The last of the text, with a final newline, goes to the sink in one call, whatever its size.
  sink(w.take_text() + "\n");
}

}  // namespace scenpack
