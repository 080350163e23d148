/*
 * Gives a compiled scenario's set map points as one reading, whatever holds them. It reads from
 * the walk over the file when there is one, otherwise from the points the in-memory map holds,
 * otherwise none. walk_map_points drains such a reading in fixed blocks. compiled_from_tables
 * builds a scenario from in-memory tables, without a map.
 */
#include "view/compiled_scenario.h"

namespace scenpack {

namespace {

// Those a map holds or draws.
class HeldMapReading : public MapPointsReading {
 public:
  explicit HeldMapReading(const RouteMap& map) : cursor_(map) {}
  size_t next(double* x, double* y, size_t room) override { return cursor_.next(x, y, room); }

 private:
  MapPointCursor cursor_;
};

class NoPoints : public MapPointsReading {
 public:
  size_t next(double*, double*, size_t) override { return 0; }
};

}  // namespace

std::unique_ptr<MapPointsReading> read_map_points(const CompiledScenario& scenario) {
  if (scenario.map_walk) return scenario.map_walk->read();
  if (scenario.mappa) return std::make_unique<HeldMapReading>(*scenario.mappa);
  return std::make_unique<NoPoints>();
}

void walk_map_points(const CompiledScenario& scenario, const MapPointsVisit& visit) {
  const std::unique_ptr<MapPointsReading> points = read_map_points(scenario);
  std::vector<double> x(kMapPointsBlock);
  std::vector<double> y(kMapPointsBlock);
  size_t first = 0;
  // A reading returns 0 at its end and where a walk broke off, so the loop stops there; first
  // counts the points already given, so each block knows its starting metre.
  while (const size_t count = points->next(x.data(), y.data(), kMapPointsBlock)) {
    visit(first, std::span<const double>(x.data(), count), std::span<const double>(y.data(), count));
    first += count;
  }
}

CompiledScenario compiled_from_tables(const Tables& t) {
  CompiledScenario c{t.nome_scenario, t.numero_treno, t.celle, t.schede, std::nullopt, nullptr, std::nullopt};
  return c;
}

}  // namespace scenpack
