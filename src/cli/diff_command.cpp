/*
 * Loads the two scenarios named by PATH and the second PATH and writes their differences to
 * stdout, as JSON or as text. Two scenarios compare only when they hold the same tables, unless
 * both hold records and cells. The exit status tells whether they are the same, whether they
 * differ, or that usage or the write failed.
 */
#include "cli/diff_command.h"

#include "cli/commands.h"
#include "cli/scenario_input.h"
#include "cli/standard_output.h"
#include "platform/terminal.h"
#include "view/diff_output.h"
#include "view/scenario_diff.h"

namespace scenpack {
namespace {

// Which tables a scenario holds: two scenarios compare only when they hold
// the same ones (two directories, or two files of one kind).
int tables_held(const CompiledScenario& s) {
  // One bit per table: a directory without a map gives 1|2 = 3, a lone map file gives 4.
  return (s.schede ? 1 : 0) | (s.celle ? 2 : 0) | (s.mappa ? 4 : 0);
}

}  // namespace

RunReport diff_scenarios(const Arguments& a) {
  RunReport r;
  CompiledScenario first, second;
  if (std::optional<int> failed = load_scenario_input(*a.path, a, first)) return ended(r, *failed);
  if (std::optional<int> failed = load_scenario_input(*a.second_path, a, second)) return ended(r, *failed);
  const bool both_directories = first.schede && first.celle && second.schede && second.celle;
  // A directory holding a map compares with one holding none, since a build may leave none. A
  // cells file (2) against a records file (1) is a usage error.
  if (!both_directories && tables_held(first) != tables_held(second)) {
    return ended(r, exit_status::kUsage,
                 "diff compares two directories or two files of one kind, not " + *a.path + " and " + *a.second_path);
  }
  const ScenarioDiff d = compare_scenarios(first, second);
  const std::string out = a.json ? diff_json(d, a.summary, stdout_is_terminal()) : diff_text(d, a.summary);
  if (const int failure = write_to_stdout(out); failure != 0) {
    return ended(r, exit_status::kIoError, stdout_failure(failure));
  }
  return ended(r, d.same() ? exit_status::kOk : exit_status::kDifferent);
}

}  // namespace scenpack
