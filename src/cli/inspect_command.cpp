#include "cli/inspect_command.h"

#include <cerrno>
#include <charconv>
#include <functional>
#include <thread>

#include "cli/beside_writer.h"
#include "cli/commands.h"
#include "cli/output_gate.h"
#include "cli/scenario_input.h"
#include "cli/second_processor.h"
#include "cli/standard_output.h"
#include "platform/terminal.h"
#include "view/listing.h"
#include "view/names.h"
#include "view/summary.h"
#include "view/summary_output.h"

namespace scenpack {
namespace {

std::optional<int32_t> cell_number(std::string_view text) {
  int32_t v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || v < 0) return std::nullopt;
  return v;
}

// "FROM..TO", "FROM..", "..TO" or one cell "N". Empty on a malformed range.
std::optional<CellFilter> cell_range(const std::string& text) {
  CellFilter f;
  const size_t dots = text.find("..");
  const std::string_view from = std::string_view(text).substr(0, dots);
  const std::string_view to = dots == std::string::npos ? from : std::string_view(text).substr(dots + 2);
  if (!from.empty() && !(f.first_cell = cell_number(from))) return std::nullopt;
  if (!to.empty() && !(f.last_cell = cell_number(to))) return std::nullopt;
  if (from.empty() && to.empty()) return std::nullopt;
  return f;
}

std::string kind_names() {
  std::string out;
  for (uint8_t k : known_cell_kinds()) out += (out.empty() ? "" : ", ") + std::string(cell_kind_name(k));
  return out;
}

// The scenario at a glance goes first, unless the stored numbers alone or
// some cells were asked for.
bool summary_first(const Arguments& a, const ListingChoice& choice) {
  return !a.json && !a.raw && !choice.filter.narrows();
}

// The listing after the summary (or without it).
void write_listing(const Arguments& a, const CompiledScenario& scenario, const ListingChoice& choice,
                   const TextSink& out) {
  if (a.json) listing_json(scenario, choice, out);
  else listing_text(scenario, choice, out);
}

// The buffers that a listing made beside the map's check fills while the
// check runs: 4 MiB ahead of it at most, whatever the route.
constexpr size_t kBuffersWhileChecking = 8;
// The map's lines come in chunks of about 70 KiB: each is written as it is.
constexpr size_t kMapPieceSize = 64 * 1024;

// The records and cells listed on one processor while the map's file is
// checked on the other (its check is a quarter of the time of a dense
// route's listing); nothing reaches stdout before the check has passed,
// and a map that fails it is reported as when it is read first. The
// summary, which tells of the map, is made on the check's processor once
// the check has passed and written before the listing held back for it.
// The map's lines, when asked for, follow on both processors.
RunReport listing_beside_map_check(const Arguments& a, const ListingChoice& choice) {
  RunReport r;
  CompiledScenario scenario;
  MapCheck check_map;
  if (std::optional<int> failed = load_scenario_input_map_apart(a, scenario, check_map)) {
    return ended(r, *failed);
  }
  const bool with_summary = summary_first(a, choice);
  OutputGate gate;
  const auto write_once_checked = [&gate](std::string_view text) {
    return gate.wait() ? write_to_stdout(text) : ECANCELED;
  };
  BesideWriter output(write_once_checked, true, BesideWriter::kBufferSize, kBuffersWhileChecking);
  const TextSink to_stdout = [&output](std::string_view text) { return output.put(text); };
  std::optional<int> map_failed;
  int summary_failure = 0;
  CompiledScenario checked;
  const auto check = [&] {
    try {
      map_failed = check_map(checked);
      if (!map_failed && with_summary) {
        // Made here, the tables only read: the listing reads them beside it.
        ScenarioSummary summary = summarize(scenario);
        if (checked.mappa) summarize_map(*checked.mappa, summary);
        std::string text = summary_text(summary);
        text += '\n';
        summary_failure = write_to_stdout(text);
      }
    } catch (...) {
      gate.shut();
      throw;
    }
    if (map_failed || summary_failure != 0) gate.shut();
    else gate.open();
  };
  ListingChoice tables = choice;
  tables.map = false;
  // One after the other when no second thread can be had: the check first,
  // so that the listing's writes never wait for it.
  const SecondProcessor second_processor(true);
  run_both_or_in_turn(second_processor.run_both(), check, [&] { write_listing(a, scenario, tables, to_stdout); });
  int write_failure = output.finish();
  if (choice.map && !map_failed && summary_failure == 0 && write_failure == 0) {
    if (checked.mappa) {
      scenario.mappa = std::move(checked.mappa);
      scenario.map_walk = std::move(checked.map_walk);
    }
    ListingChoice map = choice;
    map.run_both = second_processor.run_both();
    // Written where the lines are made: both processors make them.
    BesideWriter map_output(write_to_stdout, false, kMapPieceSize);
    map_listing_text(scenario, map, [&map_output](std::string_view text) { return map_output.put(text); });
    write_failure = map_output.finish();
  }
  if (map_failed) return ended(r, *map_failed);
  if (summary_failure != 0) return ended(r, exit_status::kIoError, stdout_failure(summary_failure));
  if (std::optional<int> failed = map_walk_failed(scenario)) return ended(r, *failed);
  if (write_failure != 0) return ended(r, exit_status::kIoError, stdout_failure(write_failure));
  return ended(r, exit_status::kOk);
}

}  // namespace

RunReport inspect_compiled(const Arguments& a) {
  RunReport r;
  CellFilter filter;
  if (a.cells) {
    auto range = cell_range(*a.cells);
    if (!range) {
      return ended(r, exit_status::kUsage,
                   "--cells wants FROM..TO (cell numbers, either may be left out), not '" + *a.cells + "'");
    }
    filter = *range;
  }
  if (a.kind) {
    filter.kind = cell_kind_from_name(*a.kind);
    if (!filter.kind) {
      return ended(r, exit_status::kUsage, "unknown cell kind '" + *a.kind + "' (" + kind_names() + ", or a number)");
    }
  }
  ListingChoice choice{filter, a.map, a.raw, a.json && stdout_is_terminal(), {}};
  // A text listing is made while the map's file is checked.
  if (!a.summary && !(a.map && a.json)) return listing_beside_map_check(a, choice);
  CompiledScenario scenario;
  // The map's points are walked from its file when they are listed.
  if (std::optional<int> failed = load_scenario_input(a, scenario, false)) return ended(r, *failed);
  // A long listing (the map's points in JSON) is written to stdout beside
  // its making, when a second processor is there to write it.
  BesideWriter output(write_to_stdout, std::thread::hardware_concurrency() > 1);
  const TextSink to_stdout = [&output](std::string_view text) { return output.put(text); };
  if (a.summary || summary_first(a, choice)) {
    const ScenarioSummary s = summarize(scenario);
    if (a.summary) to_stdout(a.json ? summary_json(s, choice.pretty) : summary_text(s));
    else to_stdout(summary_text(s) + "\n");
  }
  if (!a.summary) write_listing(a, scenario, choice, to_stdout);
  const int write_failure = output.finish();
  if (std::optional<int> failed = map_walk_failed(scenario)) return ended(r, *failed);
  if (write_failure != 0) return ended(r, exit_status::kIoError, stdout_failure(write_failure));
  return ended(r, exit_status::kOk);
}

}  // namespace scenpack
