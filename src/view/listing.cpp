#include "view/listing.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "base/shortest_double.h"
#include "base/decimal_columns.h"
#include "format/encoding.h"
#include "markup/json_writer.h"
#include "view/author_terms.h"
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
    if (!wanted_) return *this;
    text_ += more;
    if (text_.size() >= kPieceSize) hand_on_gathered();
    return *this;
  }
  // A large piece handed on as it is, after what was gathered before it.
  void hand_on(std::string_view piece) {
    hand_on_gathered();
    if (wanted_ && !piece.empty()) wanted_ = sink_(piece);
  }
  void finish() { hand_on_gathered(); }
  bool wanted() const { return wanted_; }

 private:
  void hand_on_gathered() {
    if (wanted_ && !text_.empty()) wanted_ = sink_(text_);
    text_.clear();
  }

  const TextSink& sink_;
  std::string text_;
  bool wanted_ = true;
};

// Hands on the JSON written so far once it makes a piece; false when the
// sink wants no more.
bool hand_on_json(JsonWriter& w, const TextSink& sink) {
  if (w.text().size() < kPieceSize) return true;
  const bool wanted = sink(w.text());
  w.forget_text();
  return wanted;
}

bool wanted(const CellFilter& f, int32_t cell, const Cella& c) {
  if (!f.narrows()) return c.tipo != kind::kNothing;
  if (f.first_cell && cell < *f.first_cell) return false;
  if (f.last_cell && cell > *f.last_cell) return false;
  return !f.kind || c.tipo == *f.kind;
}

// The map metres that the filter's cells cover (all when no range).
bool metre_wanted(const CellFilter& f, int64_t metre) {
  if (f.first_cell && metre < static_cast<int64_t>(*f.first_cell) * kCellLength) return false;
  if (f.last_cell && metre >= (static_cast<int64_t>(*f.last_cell) + 1) * kCellLength) return false;
  return true;
}

bool record_wanted(const Scheda& s, const std::string& role) { return role != "free" || !(s == Scheda{}); }

const Records* records_of(const CompiledScenario& s) { return s.schede ? &*s.schede : nullptr; }

// Appends `text` to `line` in `width` columns, right- or left-aligned
// (wider text takes the room it needs).
void append_padded(std::string& line, std::string_view text, size_t width, bool right) {
  const size_t blanks = text.size() < width ? width - text.size() : 0;
  if (right) line.append(blanks, ' ');
  line += text;
  if (!right) line.append(blanks, ' ');
}

// The same for a whole number, right-aligned: its blanks and digits made
// side by side and appended at once.
void append_padded(std::string& line, int64_t number, size_t width) {
  constexpr size_t kMostBlanks = 24;
  std::array<char, kMostBlanks + 24> text;
  char* const digits = text.data() + kMostBlanks;
  const size_t length = static_cast<size_t>(std::to_chars(digits, text.data() + text.size(), number).ptr - digits);
  const size_t blanks = length < width ? width - length : 0;
  if (blanks > kMostBlanks) {
    append_padded(line, std::string_view(digits, length), width, true);
    return;
  }
  std::memset(digits - blanks, ' ', blanks);
  line.append(digits - blanks, blanks + length);
}

std::string padded(std::string_view text, size_t width, bool right) {
  std::string out;
  append_padded(out, text, width, right);
  return out;
}

template <typename Row>
std::string field_header(const Row& row) {
  std::string line;
  auto visit = [&](std::string_view name, const auto& v) {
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
  for (size_t r = 0; r < schede.size() && out.wanted(); ++r) {
    const Scheda& s = schede[r];
    if (!raw && !record_wanted(s, roles[r])) continue;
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
    line.clear();
    append_padded(line, cell, 7);
    if (raw) {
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

// The widest map line: a metre of up to 20 digits and two coordinates of up
// to 24 characters each, in their columns.
constexpr size_t kMapMetreWidth = 7;
constexpr size_t kLongestMapLine = 20 + 2 * 25 + 1;

// How a map line shows its coordinates: as stored, the shortest text that
// reads back as each double; or in metres to the millimetre, as an author
// reads a position.
struct StoredCoordinates {
  static constexpr size_t kWidth = 25;
  char* write(char* at, double v) const { return write_shortest_double_in_column(at, v, kWidth); }
};
constexpr size_t kMetresWidth = 13;

// The lines of the metres from `first` on, written in place at `at` (room
// for kLongestMapLine each, and kShortestDoubleRoom more); where they end.
template <typename Column>
char* write_map_lines(char* at, size_t first, std::span<const double> x, std::span<const double> y,
                      const CellFilter& f, Column x_column, Column y_column) {
  CountingColumn metres(kMapMetreWidth);
  for (size_t k = 0; k < x.size(); ++k) {
    if (!metre_wanted(f, static_cast<int64_t>(first + k))) continue;
    at = metres.write(at, first + k);
    at = x_column.write(at, x[k]);
    at = y_column.write(at, y[k]);
    *at++ = '\n';
  }
  return at;
}

char* write_map_lines(char* at, size_t first, std::span<const double> x, std::span<const double> y,
                      const CellFilter& f, bool raw) {
  if (raw) return write_map_lines(at, first, x, y, f, StoredCoordinates{}, StoredCoordinates{});
  return write_map_lines(at, first, x, y, f, ThousandthsColumn(kMetresWidth), ThousandthsColumn(kMetresWidth));
}

// The map's lines, a batch of metres at a time. A batch's lines are written
// in chunks that two processors, when a second is offered, take in turn as
// each finishes one; first the caller's processor hands on the lines of the
// batch before and the other reads the points of the batch after. Two
// million coordinates make most of the listing: no processor waits while
// the other has lines left to write.
class MapLines {
 public:
  MapLines(PieceWriter& out, const CellFilter& f, bool raw, const RunBoth& run_both)
      : out_(out), filter_(f), raw_(raw), run_both_(run_both) {
    if (f.last_cell) metres_wanted_ = (static_cast<size_t>(*f.last_cell) + 1) * kCellLength;
  }

  // Reads every wanted point and hands on its line.
  void write_all(MapPointsReading& points) {
    read_batch(points, batches_[0]);
    for (size_t now = 0; batches_[now].count > 0 && out_.wanted(); now = 1 - now) {
      write_batch(points, batches_[now], batches_[1 - now]);
    }
    hand_on_written();
  }

 private:
  // Enough metres in a chunk that taking it costs little beside writing it;
  // few enough chunks in a batch that its text stays small.
  static constexpr size_t kChunk = 2048;
  static constexpr size_t kChunksInBatch = 8;
  static constexpr size_t kBatch = kChunk * kChunksInBatch;

  struct Batch {
    std::unique_ptr<double[]> x = std::make_unique_for_overwrite<double[]>(kBatch);
    std::unique_ptr<double[]> y = std::make_unique_for_overwrite<double[]>(kBatch);
    size_t first = 0;
    size_t count = 0;
  };

  // Its text is not cleared first: pages that no line reaches are never
  // touched.
  struct Chunk {
    std::unique_ptr<char[]> text;
    size_t room = 0;
    size_t length = 0;
  };
  using Chunks = std::array<Chunk, kChunksInBatch>;

  // The points after those read so far, up to a batch and to the last
  // wanted metre.
  void read_batch(MapPointsReading& points, Batch& batch) {
    batch.first = next_metre_;
    batch.count = 0;
    while (batch.count < kBatch && next_metre_ < metres_wanted_) {
      const size_t room = std::min({kMapPointsBlock, kBatch - batch.count, metres_wanted_ - next_metre_});
      const size_t got = points.next(batch.x.get() + batch.count, batch.y.get() + batch.count, room);
      if (got == 0) {
        metres_wanted_ = next_metre_;  // the end, or where the reading broke off
        break;
      }
      batch.count += got;
      next_metre_ += got;
    }
  }

  // The batch's lines written into chunks, beside the handing on of those
  // of the batch before and the reading of the batch after.
  void write_batch(MapPointsReading& points, const Batch& batch, Batch& after) {
    Chunks& chunks = chunks_[filling_];
    chunk_count_ = (batch.count + kChunk - 1) / kChunk;
    for (size_t c = 0; c < chunk_count_; ++c) {
      const size_t room = std::min(kChunk, batch.count - c * kChunk) * kLongestMapLine + kShortestDoubleRoom;
      if (chunks[c].room < room) {
        chunks[c].text = std::make_unique_for_overwrite<char[]>(room);
        chunks[c].room = room;
      }
    }
    next_chunk_.store(0, std::memory_order_relaxed);
    const std::function<void()> here = [&] {
      hand_on_written();
      write_chunks(batch, chunks);
    };
    const std::function<void()> there = [&] {
      read_batch(points, after);
      write_chunks(batch, chunks);
    };
    run_both_or_in_turn(run_both_, here, there);
    written_count_ = chunk_count_;
    filling_ = 1 - filling_;
  }

  // Takes the batch's chunks one at a time until none is left.
  void write_chunks(const Batch& batch, Chunks& chunks) {
    for (size_t c = next_chunk_.fetch_add(1, std::memory_order_relaxed); c < chunk_count_;
         c = next_chunk_.fetch_add(1, std::memory_order_relaxed)) {
      const size_t from = c * kChunk;
      const size_t count = std::min(kChunk, batch.count - from);
      const std::span<const double> x(batch.x.get() + from, count);
      const std::span<const double> y(batch.y.get() + from, count);
      char* text = chunks[c].text.get();
      chunks[c].length = static_cast<size_t>(write_map_lines(text, batch.first + from, x, y, filter_, raw_) - text);
    }
  }

  // The lines of the last batch written, handed on.
  void hand_on_written() {
    const Chunks& chunks = chunks_[1 - filling_];
    for (size_t c = 0; c < written_count_ && out_.wanted(); ++c) {
      out_.hand_on(std::string_view(chunks[c].text.get(), chunks[c].length));
    }
    written_count_ = 0;
  }

  PieceWriter& out_;
  const CellFilter& filter_;
  bool raw_;  // the stored doubles, not metres
  const RunBoth& run_both_;
  size_t next_metre_ = 0;                // the first not read yet
  size_t metres_wanted_ = SIZE_MAX;      // none is read from here on
  // The batch being written, and the one read beside it.
  std::array<Batch, 2> batches_;
  // The chunks being filled, and those of the batch before.
  std::array<Chunks, 2> chunks_;
  size_t filling_ = 0;
  size_t chunk_count_ = 0;    // in the batch being filled
  size_t written_count_ = 0;  // in the batch before, not yet handed on
  std::atomic<size_t> next_chunk_{0};
};

void map_text(PieceWriter& out, const CompiledScenario& s, const ListingChoice& choice) {
  const RouteMap& m = *s.mappa;
  const int32_t metres = m.sized ? m.last_index + 1 : 0;
  out += "map (" + std::to_string(metres) + " metres, " + std::to_string(m.points_set) + " set)\n";
  out += choice.raw ? "  metre                        x                        y\n"
                    : "  metre        x (m)        y (m)\n";
  // Once the output has failed, no more points are read.
  MapLines(out, choice.filter, choice.raw, choice.run_both).write_all(*read_map_points(s));
  if (m.points_set < metres) {
    out += "metres " + std::to_string(m.points_set) + " to " + std::to_string(metres - 1) + ": Empty\n";
  }
}

void records_json(JsonWriter& w, const Records& schede, const std::vector<Cella>* celle, bool raw) {
  const auto roles = record_roles(schede, celle);
  w.key("records").begin_array();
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
    for (size_t k = 0; k < x.size() && wanted; ++k) {
      const int64_t metre = static_cast<int64_t>(first + k);
      if (!metre_wanted(f, metre)) continue;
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
    if (!first) out += "\n";
    first = false;
  };
  if (records_listed(s, f)) {
    section();
    records_text(out, *s.schede, s.celle ? &*s.celle : nullptr, choice.raw);
  }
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
  if (records_listed(s, choice.filter) || cells_listed(s)) out += "\n";
  map_text(out, s, choice);
  out.finish();
}

void listing_json(const CompiledScenario& s, const ListingChoice& choice, const TextSink& sink) {
  const CellFilter& f = choice.filter;
  JsonWriter w(choice.pretty);
  w.begin_object().key("scenario").value(s.nome_scenario).key("train").value(s.numero_treno);
  if (s.schede && !f.narrows()) records_json(w, *s.schede, s.celle ? &*s.celle : nullptr, choice.raw);
  if (s.celle && !cells_json(w, *s.celle, records_of(s), f, choice.raw, sink)) return;
  if (s.mappa && choice.map && !map_json(w, s, f, sink)) return;
  w.end_object();
  sink(w.take_text() + "\n");
}

}  // namespace scenpack
