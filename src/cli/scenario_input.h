// The compiled scenario named on the command line of inspect and plot:
// PATH a directory (the files of --name and --number in it) or one file.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "cli/compiled_files.h"

namespace scenpack {

// Loads the scenario; on failure prints "scenpack: ..." on stderr and
// returns the exit status (64 usage, 65 malformed file, 66 unreadable).
// Without `map_points` the route map's outline alone is kept (and, with
// `map_ranges`, the ranges of its points, for a picture's frame). With
// `check_beside`, the map's file is checked in two halves at once.
std::optional<int> load_scenario_input(const Arguments& a, CompiledScenario& out, bool map_points = true,
                                       bool map_ranges = false, const RunBoth& check_beside = {});

// Checks the route map's file apart from the scenario (beside a listing of
// its records and cells). On failure prints "scenpack: ..." and gives the
// exit status, as load_scenario_input() would; once checked, the map's part
// of the scenario is put in `checked`: its outline and the walk of its
// points (none without a map file).
using MapCheck = std::function<std::optional<int>(CompiledScenario& checked)>;

// For a listing that shows the route map's points, if at all, after its
// records and cells: load_scenario_input() without the points, in two
// parts when PATH is a directory. Its records and cells are loaded into
// `out` now; the check of its map is handed back in `check_map`, to be run
// apart from `out`. For a single file everything is loaded now and
// `check_map` finds nothing to do (nor gives a map).
std::optional<int> load_scenario_input_map_apart(const Arguments& a, CompiledScenario& out, MapCheck& check_map);

// After a view has walked the map's points from its file: when the walk
// broke off, prints "scenpack: ..." on stderr and returns the exit status
// (65 the file no longer fits, 66 unreadable).
std::optional<int> map_walk_failed(const CompiledScenario& scenario);

// The same for any PATH, NAME and NUM from `a`.
std::optional<int> load_scenario_input(const std::string& path, const Arguments& a, CompiledScenario& out,
                                       bool map_points = true, bool map_ranges = false,
                                       const RunBoth& check_beside = {});

}  // namespace scenpack
