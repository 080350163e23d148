#include "view/route_page.h"

#include <initializer_list>
#include <utility>

#include "markup/xml_writer.h"
#include "view/author_terms.h"
#include "view/route_picture.h"
#include "view/shown_text.h"
#include "view/summary_output.h"

namespace scenpack {
namespace {

constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:16px;color:#222}"
    // The picture and the tables side by side on a wide window; on a
    // narrower one the tables go below, and the picture shrinks to the
    // window rather than scroll.
    ".layout{display:flex;flex-wrap:wrap;gap:24px;align-items:flex-start}"
    ".picture{flex:0 1 auto;max-width:100%}"
    ".picture svg{display:block;max-width:100%;height:auto}"
    ".tables{flex:1 1 420px;min-width:0;font-size:12px}"
    "table{border-collapse:collapse;margin-bottom:16px}"
    "th,td{border:1px solid #ccc;padding:2px 6px;text-align:right}"
    "td.name{text-align:left}"
    "caption{text-align:left;font-weight:bold;padding:4px 0}";

std::string num(int64_t v) { return std::to_string(v); }

// A table with a caption, a header row and one row per item; `cells` gives
// a row's texts, `name_column` is left-aligned.
template <typename Row, typename Cells>
void table(XmlWriter& w, const std::string& id, const std::string& caption, std::initializer_list<const char*> header,
           const std::vector<Row>& rows, Cells cells, int name_column = -1) {
  w.open("table", {{"id", id}}).element("caption", caption + " (" + num(static_cast<int64_t>(rows.size())) + ")");
  w.open("tr");
  for (const char* h : header) w.element("th", h);
  w.close().newline();
  for (const Row& r : rows) {
    w.open("tr");
    int column = 0;
    for (const std::string& text : cells(r)) {
      if (column++ == name_column) w.element("td", text, {{"class", "name"}});
      else w.element("td", text);
    }
    w.close().newline();
  }
  w.close().newline();
}

void facts(XmlWriter& w, const ScenarioSummary& s) {
  w.open("ul", {{"id", "facts"}});
  if (s.route_length) w.element("li", "route length " + num(*s.route_length) + " m");
  if (s.start_clock) w.element("li", "start clock " + *s.start_clock);
  if (s.check_codes.plain_stored || s.check_codes.weighted_stored) {
    w.element("li", check_codes_match(s) ? "check codes match " + s.nome_scenario + " and " + s.numero_treno
                                         : "check codes DO NOT MATCH " + s.nome_scenario + " and " + s.numero_treno);
  }
  w.close().newline();
}

// The tables beside the picture, at the end of `w`.
void write_tables(XmlWriter& w, const ScenarioSummary& s) {
  w.open("div", {{"class", "tables"}});
  facts(w, s);
  table(w, "stations", "Stations", {"record", "metre", "near end", "far end", "kind", "time", "name"}, s.stations,
        [](const StationRow& r) {
          return std::vector<std::string>{num(r.record), num(r.position), num(r.near_end), num(r.far_end),
                                          station_kind_text(r.kind),
                                          clock_text(r.time), decoded_text(r.name)};
        }, 6);
  table(w, "slow-orders", "Slow orders", {"start", "end", "speed km/h"}, s.slow_orders, [](const SlowOrderRow& r) {
    return std::vector<std::string>{num(r.start), r.end ? num(*r.end) : "none", num(r.speed)};
  });
  table(w, "signals", "Signals", {"cell", "metre", "code 1", "code 2", "code 3", "group", "time"}, s.signals,
        [](const SignalCellRow& r) {
          return std::vector<std::string>{num(r.cell),        num(r.metre),       code_pair(r.code1), code_pair(r.code2),
                                          code_pair(r.code3), num(r.group),       num(r.time)};
        });
  w.close();
}

}  // namespace

std::vector<std::string> route_page_parts(const CompiledScenario& c, const ScenarioSummary& s,
                                          const RunBoth& run_both) {
  const std::string title = s.nome_scenario + (s.numero_treno.empty() ? "" : ", train " + s.numero_treno);
  RoutePictureParts picture(c, s);
  XmlWriter w;
  w.raw("<!DOCTYPE html>\n");
  w.open("html", {{"lang", "en"}}).open("head").leaf("meta", {{"charset", "utf-8"}});
  w.element("title", title).element("style", kStyle).close().newline();
  w.open("body").element("h1", title).newline();
  w.open("div", {{"class", "layout"}}).open("div", {{"class", "picture"}});
  picture.open_svg(w);
  // The part after the profile (the picture's end, then the tables) is
  // written with the same elements open.
  XmlWriter end = w;
  end.take_text();
  std::string profile;
  // The map's part (a walk of the map) and the profile with the tables
  // (the cells and the summary alone).
  const auto map_part = [&] { picture.sketch_map(), picture.write_map(w); };
  const auto profile_and_tables = [&] {
    profile = picture.profile();
    // Room for the tables' rows, under 128 bytes each.
    end.reserve(64 * 1024 + 128 * (s.stations.size() + s.slow_orders.size() + s.signals.size()));
    end.close();
    end.close().newline();
    write_tables(end, s);
    end.close().close().close().newline();
  };
  run_both_or_in_turn(run_both, map_part, profile_and_tables);
  std::vector<std::string> parts;
  parts.push_back(w.take_text());
  parts.push_back(std::move(profile));
  parts.push_back(end.take_text());
  return parts;
}

std::string route_page(const CompiledScenario& c, const ScenarioSummary& s) {
  return joined(route_page_parts(c, s, {}));
}

}  // namespace scenpack
