/*
 * Builds a ScenarioSummary from a compiled scenario by reading its records, its cells and its map,
 * each only when present. The records give the route length, the start clock, the stations and the
 * check codes stored in the records. The cells give the tables of signals, slow orders, speed
 * boards, code points, no-code cells, text boards and tunnels, with a count per cell kind. Each
 * pass borrows the other's data when it exists: stations are picked using the cells, and text
 * boards take their text from the records. The expected check codes come from the train number and
 * scenario name in every case.
 */
#include "view/summary.h"

#include <array>
#include <cstdio>

#include "finish/check_codes.h"
#include "view/author_terms.h"
#include "view/names.h"

namespace scenpack {
namespace {

void summarize_records(const std::array<Scheda, kRecordCount>& schede, const std::vector<Cella>* celle,
                       ScenarioSummary& out) {
  out.route_length = general_data(schede).route_length();
  out.start_clock = clock_text(start_clock_seconds(schede[kTrainRecord]));
  const auto roles = record_roles(schede, celle);
  // The bound is inclusive, so kFirstBoardRecord is checked too; only records whose role text
  // starts with "station" become rows.
  for (int r = kFirstStationRecord; r <= kFirstBoardRecord; ++r) {
    const StationRecord s{schede[static_cast<size_t>(r)]};
    if (roles[static_cast<size_t>(r)].rfind("station", 0) != 0) continue;
    out.stations.push_back({r, s.name(), s.kind(), s.position(), s.near_end(), s.far_end(), s.time()});
  }
  out.check_codes.weighted_stored = scenario_record(schede).weighted_check_code();
  out.check_codes.name_in_records = scenario_record(schede).name();
  out.check_codes.number_in_records = train_record(schede).number();
}

// Consecutive cells of one tunnel kind form one tunnel.
void add_tunnel_cell(ScenarioSummary& out, int32_t cell, uint8_t galleria, int32_t& previous_cell) {
  // A tunnel grows only when this cell directly follows the previous tunnel cell and has the same
  // kind. For example, cells 4 and 5 of kind 1 give one tunnel from 4*kCellLength to
  // 6*kCellLength, while a gap or a change of kind starts a new row.
  const int64_t from = static_cast<int64_t>(cell) * kCellLength;
  if (!out.tunnels.empty() && previous_cell == cell - 1 && out.tunnels.back().kind == galleria) {
    out.tunnels.back().to = from + kCellLength;
  } else {
    out.tunnels.push_back({from, from + kCellLength, galleria});
  }
  previous_cell = cell;
}

void summarize_cells(const std::vector<Cella>& celle, const std::array<Scheda, kRecordCount>* schede,
                     ScenarioSummary& out) {
  out.cell_count = static_cast<int32_t>(celle.size());
  // The kinds counted first, so that each table has its room from the start.
  std::array<int32_t, 256> by_kind{};
  for (const Cella& c : celle) ++by_kind[c.tipo];
  out.signals.reserve(static_cast<size_t>(by_kind[kind::kSignal]));
  out.slow_orders.reserve(static_cast<size_t>(by_kind[kind::kSlowdownStart]));
  out.speed_boards.reserve(static_cast<size_t>(by_kind[kind::kSpeedBoard]));
  out.code_points.reserve(static_cast<size_t>(by_kind[kind::kCodePoint]));
  out.no_code.reserve(static_cast<size_t>(by_kind[kind::kNoCode]));
  out.text_boards.reserve(static_cast<size_t>(by_kind[kind::kTextBoard]));
  // Starting at -2 means no cell, not even cell 0, counts as following a tunnel cell before one
  // has been seen.
  int32_t previous_tunnel_cell = -2;
  std::optional<size_t> open_slow_order;
  for (size_t i = 0; i < celle.size(); ++i) {
    const Cella& c = celle[i];
    const int32_t cell = static_cast<int32_t>(i);
    const int64_t metre = cell_metre(cell, c.tipo);
    if (c.galleria != 0) add_tunnel_cell(out, cell, c.galleria, previous_tunnel_cell);
    switch (c.tipo) {
      case kind::kSignal: {
        const SignalCell s{c};
        out.signals.push_back({cell, metre, s.code1(), s.code2(), s.code3(), s.group(), s.time()});
        break;
      }
      // A start opens a row with no end, and the next end cell closes the latest open row. An end
      // with nothing open is ignored, and a second start before an end leaves the earlier row
      // without an end.
      case kind::kSlowdownStart:
        out.slow_orders.push_back({metre, std::nullopt, SlowOrderCell{c}.speed_kmh()});
        open_slow_order = out.slow_orders.size() - 1;
        break;
      case kind::kSlowdownEnd:
        if (open_slow_order) out.slow_orders[*open_slow_order].end = metre;
        open_slow_order.reset();
        break;
      case kind::kSpeedBoard: out.speed_boards.push_back({cell, metre, SpeedBoardCell{c}.speeds_a()}); break;
      case kind::kCodePoint: out.code_points.push_back({cell, metre, CodePointCell{c}.cab_code()}); break;
      case kind::kNoCode: out.no_code.push_back({cell, metre, first_value(c)}); break;
      case kind::kTextBoard: {
        const int16_t record = RecordCell{c}.record();
        std::string text;
        // Text is read only when the records exist and the index is within 0..kRecordCount-1;
        // otherwise the row keeps an empty text.
        if (schede && record >= 0 && record < kRecordCount) text = TextBoardRecord{(*schede)[static_cast<size_t>(record)]}.text();
        out.text_boards.push_back({cell, metre, record, text});
        break;
      }
      default: break;
    }
  }
  // Only kinds that occur are listed, in ascending kind order.
  for (size_t tipo = 0; tipo < by_kind.size(); ++tipo) {
    if (by_kind[tipo] > 0) out.cells_by_kind.emplace_back(static_cast<uint8_t>(tipo), by_kind[tipo]);
  }
  // The stored plain code is read only when the cell list reaches kCheckCodeCell; otherwise it
  // keeps its default.
  if (celle.size() > kCheckCodeCell) out.check_codes.plain_stored = CheckCodeCell{celle[kCheckCodeCell]}.plain_check_code();
}

}  // namespace

std::string clock_text(int64_t seconds) {
  const bool negative = seconds < 0;
  // Taking -(seconds + 1) + 1 gives the magnitude without overflowing on the most negative int64.
  // For example, -3661 becomes 3661 and prints as -01:01:01.
  const uint64_t s = negative ? static_cast<uint64_t>(-(seconds + 1)) + 1 : static_cast<uint64_t>(seconds);
  char buf[48];
  // Hours do not wrap at 24, so 90000 s prints as 25:00:00.
  std::snprintf(buf, sizeof buf, "%s%02llu:%02llu:%02llu", negative ? "-" : "", static_cast<unsigned long long>(s / 3600),
                static_cast<unsigned long long>(s / 60 % 60), static_cast<unsigned long long>(s % 60));
  return buf;
}

void summarize_map(const RouteMap& m, ScenarioSummary& out) {
  // The count is last_index + 1 only once the map is sized, and 0 before that.
  out.map_metres = m.sized ? m.last_index + 1 : 0;
  out.map_points_set = m.points_set;
}

ScenarioSummary summarize(const CompiledScenario& s) {
  ScenarioSummary out;
  out.nome_scenario = s.nome_scenario;
  out.numero_treno = s.numero_treno;
  if (s.schede) summarize_records(*s.schede, s.celle ? &*s.celle : nullptr, out);
  if (s.celle) summarize_cells(*s.celle, s.schede ? &*s.schede : nullptr, out);
  if (s.mappa) summarize_map(*s.mappa, out);
  out.check_codes.plain_expected = codice_gara_og(s.numero_treno, s.nome_scenario);
  out.check_codes.weighted_expected = codice_gara_st(s.numero_treno, s.nome_scenario);
  return out;
}

}  // namespace scenpack
