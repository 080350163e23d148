/*
 * Turns the command's PATH, NAME and NUM into a loaded scenario, loading a directory or a single
 * file by what the path is. Each load fault becomes one stderr line and an exit status. The split
 * load reads the tables now and hands back the map's check for later. map_walk_failed reports
 * faults met later, when points are walked from the open file.
 */
#include "cli/scenario_input.h"

#include <cstdio>

#include "cli/commands.h"
#include "platform/file_pieces.h"

namespace scenpack {

namespace {

// Prints the fault and gives its exit status.
int reported(const LoadFault& fault) {
  std::fprintf(stderr, "scenpack: %s\n", fault.message.c_str());
  // Usage faults give the usage status and malformed files the data-error status. Any other kind
  // gives no-input.
  switch (fault.kind) {
    case LoadFault::Kind::kUsage: return exit_status::kUsage;
    case LoadFault::Kind::kMalformed: return exit_status::kDataError;
    default: return exit_status::kNoInput;
  }
}

}  // namespace

std::optional<int> load_scenario_input(const Arguments& a, CompiledScenario& out, bool map_points, bool map_ranges,
                                       const RunBoth& check_beside) {
  // With no PATH, the current directory is read.
  return load_scenario_input(a.path.value_or("."), a, out, map_points, map_ranges, check_beside);
}

std::optional<int> load_scenario_input(const std::string& path, const Arguments& a, CompiledScenario& out,
                                       bool map_points, bool map_ranges, const RunBoth& check_beside) {
  const PathKind kind = path_kind(path);
  // A path that is not there is reported before any load is tried.
  if (kind == PathKind::kMissing) {
    std::fprintf(stderr, "scenpack: cannot read %s: No such file or directory\n", path.c_str());
    return exit_status::kNoInput;
  }
  const std::optional<LoadFault> fault = kind == PathKind::kDirectory
                                             ? load_directory(path, a.name, a.number, out, map_points, map_ranges,
                                                              check_beside)
                                             : load_file(path, out, map_points, map_ranges, check_beside);
  if (!fault) return std::nullopt;
  return reported(*fault);
}

std::optional<int> load_scenario_input_map_apart(const Arguments& a, CompiledScenario& out, MapCheck& check_map) {
  const std::string path = a.path.value_or(".");
  // Set to a no-op first, so that check_map can be called on every path out of this function.
  check_map = [](CompiledScenario&) { return std::optional<int>(); };
  if (path_kind(path) != PathKind::kDirectory) return load_scenario_input(path, a, out, false);
  if (const std::optional<LoadFault> fault = load_directory_tables(path, a.name, a.number, out)) return reported(*fault);
  // The map is loaded into the check's own scenario, never touched by the listing.
  check_map = [path, &a](CompiledScenario& checked) -> std::optional<int> {
    // Points are not kept, so a later walk reads them from the file.
    if (const std::optional<LoadFault> fault = load_directory_map(path, a.name, a.number, checked, false)) {
      return reported(*fault);
    }
    return std::nullopt;
  };
  return std::nullopt;
}

std::optional<int> map_walk_failed(const CompiledScenario& scenario) {
  if (!scenario.map_walk) return std::nullopt;
  const std::optional<LoadFault> fault = scenario.map_walk->fault();
  if (!fault) return std::nullopt;
  return reported(*fault);
}

}  // namespace scenpack
