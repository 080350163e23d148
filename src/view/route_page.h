// One self-contained HTML page: the route picture beside the summary's
// tables (stations, slow orders, signals). Nothing is fetched: no script,
// no font, no image from elsewhere.
#pragma once

#include <string>
#include <vector>

#include "view/compiled_scenario.h"
#include "view/route_picture.h"
#include "view/summary.h"

namespace scenpack {

std::string route_page(const CompiledScenario& scenario, const ScenarioSummary& summary);

// The page in parts laid end to end: the map's part and the profile with
// the tables made through `run_both` (none: one after the other).
std::vector<std::string> route_page_parts(const CompiledScenario& scenario, const ScenarioSummary& summary,
                                          const RunBoth& run_both);

}  // namespace scenpack
