/*
 * Renders a ScenarioSummary either as aligned plain text or as a JSON object, walking the same
 * fields in the same order in both. summary_text writes a header line for each optional value that
 * is present, then one titled table per row list through table(), where a lambda per table lays
 * out right-aligned columns. summary_json writes the same data through JsonWriter. It uses the
 * stored field names, writes null where a stored code or a slow order's end is absent, and adds
 * one overall verdict from check_codes_match.
 */
#include "view/summary_output.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "markup/json_writer.h"
#include "view/author_terms.h"
#include "view/columns.h"
#include "view/names.h"
#include "view/shown_text.h"

namespace scenpack {
namespace {

std::string num(int64_t v) { return std::to_string(v); }

// A table: a title with the row count, a header, then the rows, each
// appended to `out` in place by append_row(out, row).
template <typename Row, typename AppendRow>
void table(std::string& out, std::string_view title, std::string_view header, const std::vector<Row>& rows,
           AppendRow append_row) {
  // The title and its count are written even for an empty list, so "tunnels (0)" shows the table
  // was looked for. Only the header and rows are skipped.
  out += '\n';
  out += title;
  out += " (";
  append_padded(out, static_cast<int64_t>(rows.size()), 0);
  out += ")\n";
  if (rows.empty()) return;
  out += header;
  out += '\n';
  for (const Row& r : rows) {
    append_row(out, r);
    out += '\n';
  }
}

// Numbers right-aligned in their columns, each `width` wide.
void append_columns(std::string& out, std::initializer_list<std::pair<int64_t, size_t>> numbers) {
  for (const auto& [number, width] : numbers) append_padded(out, number, width);
}

// Room for the text: its tables' lines are seldom longer than this.
constexpr size_t kUsualRowLength = 80;

// The rows of every table together, used only to size the reservation in summary_text.
size_t row_count(const ScenarioSummary& s) {
  return s.stations.size() + s.signals.size() + s.slow_orders.size() + s.speed_boards.size() + s.text_boards.size() +
         s.code_points.size() + s.no_code.size() + s.tunnels.size();
}

template <typename T>
std::string stored_or_none(const std::optional<T>& v) {
  return v ? num(*v) : std::string("none");
}

std::string match_word(bool m) { return m ? "matches" : "DOES NOT MATCH"; }

template <typename T>
std::string code_verdict(const std::optional<T>& stored, bool matches) {
  return stored ? match_word(matches) : "not in the files read";
}

// A code that was not stored never matches, whatever the expected value is.
bool plain_matches(const CheckCodeState& c) { return c.plain_stored && *c.plain_stored == c.plain_expected; }
bool weighted_matches(const CheckCodeState& c) { return c.weighted_stored && *c.weighted_stored == c.weighted_expected; }

std::string check_code_lines(const ScenarioSummary& s) {
  const CheckCodeState& c = s.check_codes;
  std::string out;
  // Each line shows the stored code or "none", then the code the train number and scenario name
  // give. When nothing was stored, the verdict reads "not in the files read" rather than "DOES NOT
  // MATCH".
  out += "plain check code     " + stored_or_none(c.plain_stored) + " (" + s.numero_treno + " and " + s.nome_scenario +
         " give " + num(c.plain_expected) + "): " + code_verdict(c.plain_stored, plain_matches(c)) + "\n";
  out += "weighted check code  " + stored_or_none(c.weighted_stored) + " (" + s.numero_treno + " and " + s.nome_scenario +
         " give " + num(c.weighted_expected) + "): " + code_verdict(c.weighted_stored, weighted_matches(c)) + "\n";
  // Written only when the scenario's record was read. A missing train record prints as empty
  // quotes, and its optional compares unequal to any number, so the verdict is then "DOES NOT
  // MATCH".
  if (c.name_in_records) {
    out += "names in records     \"" + *c.name_in_records + "\" and \"" + c.number_in_records.value_or("") + "\": " +
           match_word(*c.name_in_records == s.nome_scenario && c.number_in_records == s.numero_treno) + "\n";
  }
  return out;
}

}  // namespace

// All four checks must hold. A code that was not stored, or a name or number missing from the
// records, makes the result false, because an empty optional never equals a string.
bool check_codes_match(const ScenarioSummary& s) {
  const CheckCodeState& c = s.check_codes;
  return plain_matches(c) && weighted_matches(c) && c.name_in_records == s.nome_scenario &&
         c.number_in_records == s.numero_treno;
}

std::string summary_text(const ScenarioSummary& s) {
  std::string out;
  // Allows 32 lines beyond the table rows for the header lines and the table titles. With 100
  // rows, that reserves 80 × 132 = 10560 bytes.
  out.reserve(kUsualRowLength * (row_count(s) + 32));
  out += "scenario " + s.nome_scenario + ", train " + s.numero_treno + "\n";
  if (s.route_length) out += "route length         " + num(*s.route_length) + " m\n";
  if (s.start_clock) out += "start clock          " + *s.start_clock + "\n";
  // The first kind follows the colon after a single space, and each later kind follows ", ".
  if (s.cell_count) {
    out += "cells                " + num(*s.cell_count) + ":";
    bool first = true;
    for (const auto& [tipo, count] : s.cells_by_kind) {
      out += std::string(first ? " " : ", ") + std::string(cell_kind_name(tipo)) + " " + num(count);
      first = false;
    }
    out += "\n";
  }
  // Reads map_points_set whenever map_metres is present, so the two must be filled together.
  if (s.map_metres) out += "route map            " + num(*s.map_metres) + " metres, " + num(*s.map_points_set) + " set\n";
  // The check-code lines appear only when at least one stored code was found.
  if (s.check_codes.plain_stored || s.check_codes.weighted_stored) out += check_code_lines(s);
  table(out, "stations", "  record     metre  near end   far end  kind  time      name", s.stations,
        [](std::string& line, const StationRow& r) {
          append_columns(line, {{r.record, 8}, {r.position, 10}, {r.near_end, 10}, {r.far_end, 10}, {r.kind, 6}});
          line += "  " + clock_text(r.time) + "  " + shown_text(r.name);
        });
  table(out, "signals", "    cell     metre  dato1  dato2  dato3  dato4  tempo  codes (left|right)", s.signals,
        [](std::string& line, const SignalCellRow& r) {
          append_columns(line, {{r.cell, 8}, {r.metre, 10}, {r.code1, 7}, {r.code2, 7}, {r.code3, 7}, {r.group, 7},
                                {r.time, 7}});
          line += "  " + code_pair(r.code1) + " " + code_pair(r.code2) + " " + code_pair(r.code3);
        });
  // A slow order with no end cell shows "none" in the same 10-wide column that a metre would fill,
  // so the speed column stays aligned.
  table(out, "slow orders", "   start       end  speed", s.slow_orders, [](std::string& line, const SlowOrderRow& r) {
    append_padded(line, r.start, 8);
    if (r.end) append_padded(line, *r.end, 10);
    else append_padded(line, "none", 10, true);
    append_padded(line, r.speed, 7);
  });
  // Shared by speed boards and code points. No-code rows have no value column and use their own
  // lambda.
  const auto cell_row = [](std::string& line, const CellRow& r) {
    append_columns(line, {{r.cell, 8}, {r.metre, 10}, {r.value, 7}});
  };
  table(out, "speed boards", "    cell     metre  dato1", s.speed_boards, cell_row);
  table(out, "text boards", "    cell     metre  record  testo", s.text_boards, [](std::string& line, const TextBoardRow& r) {
    append_columns(line, {{r.cell, 8}, {r.metre, 10}, {r.record, 8}});
    line += "  " + shown_text(r.text);
  });
  table(out, "code points", "    cell     metre   code", s.code_points, cell_row);
  table(out, "no code", "    cell     metre", s.no_code,
        [](std::string& line, const CellRow& r) { append_columns(line, {{r.cell, 8}, {r.metre, 10}}); });
  table(out, "tunnels", "    from        to  galleria", s.tunnels, [](std::string& line, const TunnelRow& r) {
    append_columns(line, {{r.from, 8}, {r.to, 10}, {r.kind, 10}});
  });
  return out;
}

std::string summary_json(const ScenarioSummary& s, bool pretty) {
  JsonWriter w(pretty);
  // Keys that are always written come first. Optional values are added only when present, as in
  // the text.
  w.begin_object().key("scenario").value(s.nome_scenario).key("train").value(s.numero_treno);
  if (s.route_length) w.key("route_length").value(*s.route_length);
  if (s.start_clock) w.key("start_clock").value(*s.start_clock);
  if (s.cell_count) {
    w.key("cells").value(*s.cell_count).key("cells_by_kind").begin_array();
    for (const auto& [tipo, count] : s.cells_by_kind) {
      // Each kind is written both by its name and as its raw number under "tipo".
      w.begin_object().key("kind").value(cell_kind_name(tipo)).key("tipo").value(int64_t{tipo}).key("count").value(count).end_object();
    }
    w.end_array();
  }
  if (s.map_metres) w.key("map").begin_object().key("metres").value(*s.map_metres).key("points_set").value(*s.map_points_set).end_object();
  w.key("stations").begin_array();
  for (const StationRow& r : s.stations) {
    // Station fields go out under the record's own field names. The time appears both as raw
    // seconds and as clock text.
    w.begin_object().key("record").value(r.record).key("testo").value(r.name).key("byte1").value(r.kind);
    w.key("lungo3").value(r.position).key("lungo1").value(r.near_end).key("lungo2").value(r.far_end);
    w.key("lungo4").value(r.time).key("time").value(clock_text(r.time)).end_object();
  }
  w.end_array().key("signals").begin_array();
  for (const SignalCellRow& r : s.signals) {
    w.begin_object().key("cell").value(r.cell).key("metre").value(r.metre).key("dato1").value(int64_t{r.code1});
    w.key("dato2").value(int64_t{r.code2}).key("dato3").value(int64_t{r.code3}).key("dato4").value(int64_t{r.group});
    w.key("tempo").value(int64_t{r.time}).end_object();
  }
  w.end_array().key("slow_orders").begin_array();
  for (const SlowOrderRow& r : s.slow_orders) {
    w.begin_object().key("start").value(r.start).key("end");
    // An absent end is written as null rather than left out, so every slow-order object has the
    // same keys.
    if (r.end) w.value(*r.end);
    else w.null();
    w.key("speed").value(r.speed).end_object();
  }
  w.end_array();
  // The three CellRow lists share one writer. Pointers keep the initializer list from copying the
  // vectors.
  for (const auto& [name, rows] : {std::pair{"speed_boards", &s.speed_boards}, std::pair{"code_points", &s.code_points},
                                   std::pair{"no_code", &s.no_code}}) {
    w.key(name).begin_array();
    for (const CellRow& r : *rows) w.begin_object().key("cell").value(r.cell).key("metre").value(r.metre).key("dato1").value(r.value).end_object();
    w.end_array();
  }
  w.key("text_boards").begin_array();
  for (const TextBoardRow& r : s.text_boards) {
    // JSON takes decoded_text of a board's text, where the plain text uses shown_text.
    w.begin_object().key("cell").value(r.cell).key("metre").value(r.metre).key("record").value(r.record).key("testo").value(decoded_text(r.text)).end_object();
  }
  w.end_array().key("tunnels").begin_array();
  for (const TunnelRow& r : s.tunnels) w.begin_object().key("from").value(r.from).key("to").value(r.to).key("galleria").value(r.kind).end_object();
  w.end_array();
  const CheckCodeState& c = s.check_codes;
  w.key("check_codes").begin_object();
  w.key("plain").begin_object().key("stored");
  // The int16 code is widened to int64 for the writer. An absent code becomes null, and "matches"
  // is then false.
  if (c.plain_stored) w.value(int64_t{*c.plain_stored});
  else w.null();
  w.key("expected").value(int64_t{c.plain_expected}).key("matches").value(plain_matches(c)).end_object();
  w.key("weighted").begin_object().key("stored");
  if (c.weighted_stored) w.value(*c.weighted_stored);
  else w.null();
  w.key("expected").value(c.weighted_expected).key("matches").value(weighted_matches(c)).end_object();
  // all_match also requires the names in the records to agree, which the per-code "matches" values
  // do not cover.
  w.key("all_match").value(check_codes_match(s)).end_object();
  w.end_object();
  // A trailing newline ends the output, as the text form ends its last line.
  return w.text() + "\n";
}

}  // namespace scenpack
