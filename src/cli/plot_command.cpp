#include "cli/plot_command.h"

#include <functional>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/scenario_input.h"
#include "platform/file_system.h"
#include "platform/side_by_side.h"
#include "view/route_page.h"
#include "view/route_picture.h"
#include "view/summary.h"

namespace scenpack {
namespace {

// `here` and `there` at once when a second thread can be had, one after
// the other otherwise.
void run_both(const std::function<void()>& here, const std::function<void()>& there) {
  std::unique_ptr<SideBySide> second_processor;
  try {
    second_processor = std::make_unique<SideBySide>();
  } catch (const std::system_error&) {
    here();
    there();
    return;
  }
  second_processor->run(here, there);
}

}  // namespace

RunReport plot_route(const Arguments& a) {
  RunReport r;
  if (a.out && !a.out->ends_with(".svg") && !a.out->ends_with(".html")) {
    return ended(r, exit_status::kUsage, "--out must name a .svg or an .html file, not '" + *a.out + "'");
  }
  CompiledScenario scenario;
  // The map's points are walked from its file as the picture is drawn; the
  // ranges that frame it are found while the file is checked.
  if (std::optional<int> failed = load_scenario_input(a, scenario, false, true)) return ended(r, *failed);
  const std::string out = a.out.value_or(scenario.nome_scenario +
                                         (scenario.numero_treno.empty() ? "" : "_" + scenario.numero_treno) + ".svg");
  const ScenarioSummary summary = summarize(scenario);
  // The map's sketch (a walk of every set point) and the profile (the
  // cells and the summary alone) on two processors; the parts are written
  // one after the other, never copied into one text.
  RoutePictureParts picture(scenario, summary);
  std::string profile;
  run_both([&] { picture.sketch_map(); }, [&] { profile = picture.profile(); });
  if (std::optional<int> failed = map_walk_failed(scenario)) return ended(r, *failed);
  const std::vector<std::string> parts = out.ends_with(".html") ? route_page_parts(summary, picture, std::move(profile))
                                                                : route_svg_parts(picture, std::move(profile));
  if (Status s = write_file_atomically(out, parts); !s.is_ok()) return ended(r, exit_status::kIoError, s.message());
  r.files.push_back(out);
  return ended(r, exit_status::kOk);
}

}  // namespace scenpack
