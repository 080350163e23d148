// The picture of a compiled scenario, on one page, aligned on position in
// km: above, the route map drawn from the map points with equal scales on
// both axes in a frame of the route's own shape (stations marked and named,
// tunnels drawn apart, a mark every few km); below, the line profile:
// speed-limit steps and gradient per mille on axes with values, slow orders
// as shaded bands with their speed, ticks for signals, code points and text
// boards, the km axis and the stations by name. No text covers another:
// names that find no free place are left to each mark's tooltip.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "markup/xml_writer.h"
#include "view/compiled_scenario.h"
#include "view/plot_geometry.h"
#include "view/run_both.h"
#include "view/summary.h"

namespace scenpack {

// Where the parts of the picture lie, in its own units (one a CSS pixel).
struct PictureLayout {
  double width = 1200;
  double height = 1100;
  Box map{40, 50, 1120, 500};       // the route map's frame
  Box profile{110, 600, 1050, 340};  // the line profile band
};

// The layout for a scenario: the map's frame takes the shape of the route
// (a route running north gets a tall narrow frame), the rest follows it.
PictureLayout picture_layout(const CompiledScenario& scenario);

// The picture made in parts, so that the two long ones can be made at once:
// first the frame (the map's extent, from the ranges its check found or
// else a walk, and the layout); then, each apart from the other, the map's
// sketch (a walk of its points, thinned to what the picture shows) with
// the map drawn from it, and the profile (from the cells and the summary
// alone).
class RoutePictureParts {
 public:
  // What the map's part needs of its set points: first their count and
  // extent, then, once the frame is known, the points of the track and
  // those of the marks.
  struct MapSketch {
    size_t count = 0;
    Extent extent;
    std::vector<DecimationLadder::Kept> track;  // the points drawn, in order
    std::vector<size_t> marked_metres;          // sorted, each below count
    std::vector<PicturePoint> marked;           // the map point (metres) of each
  };
  // What the parts share: the map's sketch, the layout and the km scale.
  struct Shared {
    const ScenarioSummary& summary;
    MapSketch points;
    PictureLayout layout;
    double route_metres = 0;
    LinearScale km;  // metres along the route -> picture x of the profile
  };

  // Both must outlive the parts.
  RoutePictureParts(const CompiledScenario& scenario, const ScenarioSummary& summary);
  // The svg element opened at the end of `w` (an HTML page holds it as it
  // is), with its title and ground: what comes before the map.
  void open_svg(XmlWriter& w) const;
  // The map's sketch: the long part, a walk of every set point. A walk that
  // broke off keeps its fault in the scenario's map_walk.
  void sketch_map();
  // The map drawn from its sketch at the end of `w`.
  void write_map(XmlWriter& w) const;
  // The profile band's text (<g id="profile">...</g>): reads nothing that
  // sketch_map() writes.
  std::string profile() const;

 private:
  const CompiledScenario& scenario_;
  Shared shared_;
};

// The picture's text in parts laid end to end (up to the profile, the
// profile, the end): the map's part and the profile made through
// `run_both` (none: one after the other).
std::vector<std::string> route_svg_parts(const CompiledScenario& scenario, const ScenarioSummary& summary,
                                         const RunBoth& run_both);

// Parts laid end to end in one text.
std::string joined(const std::vector<std::string>& parts);

// The picture as an SVG element (a complete SVG document, which an HTML
// page can also hold as it is), its parts made one after the other.
std::string route_svg(const CompiledScenario& scenario, const ScenarioSummary& summary);

}  // namespace scenpack
