/*
 * Runs the check subcommand: check_scenario reads both descriptions and writes nothing, the
 * findings are filtered by the warning options, notes may be appended, and the list goes to stdout
 * either as JSON or as compiler-style text with a summary line. In the text listing, a finding's
 * file is matched against each description's shown name to find the source lines under it. The
 * exit status ranks a failed read first, then a failed stdout, then errors.
 */
#include "cli/check_command.h"

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/findings.h"
#include "cli/other_scenarios.h"
#include "cli/standard_output.h"
#include "driver/check.h"
#include "model/file_names.h"

namespace scenpack {
namespace {

// The working text in the directory, listed by its path from where the
// user stands (the bare name when no --dir was given).
CheckedText working_text(const Arguments& a, const ScenarioFiles& files, const std::string& name) {
  const std::string path = files.path(name);
  // The shown name is what findings carry as their file, so run_check compares against it to pick
  // the source lines for a finding.
  return CheckedText{path, a.dir ? path : name, false};
}

CheckedText description(const Arguments& a, const std::optional<std::string>& named, const ScenarioFiles& files,
                        const std::string& name) {
  // A file named by --line or --train is shown exactly as given and gets a true flag, unlike a
  // working text.
  if (named) return CheckedText{*named, *named, true};
  return working_text(a, files, name);
}

// -w and -Wno-NAME: the warnings left out, with the notes that follow
// them; `warnings` counts the warnings kept.
std::vector<Diagnostic> shown_findings(const Arguments& a, const std::vector<Diagnostic>& list, size_t& warnings) {
  std::vector<Diagnostic> kept;
  bool dropping = false;
  warnings = 0;
  for (const Diagnostic& d : list) {
    // A note keeps the state of the finding before it, so it falls with a hidden warning and stays
    // with an error or a kept warning: hidden warning, note, error leaves just the error.
    if (d.severity != Severity::kNote) dropping = d.severity == Severity::kWarning && !warning_shown(a, d.warning);
    if (dropping) continue;
    if (d.severity == Severity::kWarning) ++warnings;
    kept.push_back(d);
  }
  return kept;
}

}  // namespace

int run_check(const Arguments& a) {
  const ScenarioFiles files{a.dir.value_or("."), a.name, a.number};
  const CheckedText line = description(a, a.line, files, files.line_text());
  const CheckedText train = description(a, a.train, files, files.train_text());
  Tables t;
  t.nome_scenario = a.name;
  t.numero_treno = a.number;
  // A max_errors of 0 means no limit.
  const size_t limit = a.max_errors == 0 ? std::numeric_limits<size_t>::max() : a.max_errors;
  const CheckOutcome out = check_scenario(t, a.no_map ? 0 : 1, line, train, limit);
  if (!out.status.is_ok()) {
    std::fprintf(stderr, "scenpack: %s\n", out.status.message().c_str());
    return exit_status::kNoInput;
  }

  size_t warnings = 0;
  std::vector<Diagnostic> list = shown_findings(a, out.diagnostics, warnings);
  // The hint and the stop note are added after the filter, so -w never hides them, and they are
  // not counted among the warnings.
  if (out.errors > 0) {
    const std::string hint = other_scenarios_hint(files, a.line.has_value(), a.train.has_value());
    if (!hint.empty()) list.push_back(Diagnostic{Severity::kNote, FaultCode::kNone, 0, SourceLocation{}, hint});
  }
  if (out.stopped) {
    list.push_back(Diagnostic{Severity::kNote, FaultCode::kNone, 0, SourceLocation{},
                              "stopped after " + std::to_string(out.errors) + " errors (--max-errors)"});
  }
  StdoutText stdout_text;
  const auto put = [&stdout_text](const std::string& text) { stdout_text.put(text); };
  if (a.format == ListFormat::kJson) {
    put(findings_json(list));
  } else {
    // Each description's lines found once, however many findings it has.
    const SourceLines line_lines(out.line_bytes), train_lines(out.train_bytes), none;
    for (const Diagnostic& d : list) {
      const SourceLines& source = d.where.file == line.shown    ? line_lines
                                  : d.where.file == train.shown ? train_lines
                                                                : none;
      put(finding_text(d, source));
    }
    put(summary_line(out.errors, warnings) + "\n");
  }
  // A stdout failure is reported only by finish(), and it outranks the findings in the exit
  // status.
  if (const int failure = stdout_text.finish(); failure != 0) {
    std::fprintf(stderr, "scenpack: %s\n", stdout_failure(failure).c_str());
    return exit_status::kIoError;
  }
  return out.errors == 0 ? exit_status::kOk : exit_status::kFault;
}

}  // namespace scenpack
