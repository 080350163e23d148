// The map's lines of a listing, one per metre ("  metre  x  y"), made on two
// processors when a second is offered and handed on in order.
#pragma once

#include <functional>
#include <string_view>

#include "view/compiled_scenario.h"
#include "view/listing.h"
#include "view/run_both.h"

namespace scenpack {

// Reads every point that `points` gives, up to the last metre the filter's
// cells cover, and hands on the lines of those it covers, in order, in
// pieces of some tens of KiB, to `hand_on` (false: no more is wanted, and
// the reading stops). With `raw` the coordinates are the shortest text of
// each stored double; otherwise metres to the millimetre.
void write_map_lines(MapPointsReading& points, const CellFilter& filter, bool raw, const RunBoth& run_both,
                     const std::function<bool(std::string_view)>& hand_on);

}  // namespace scenpack
