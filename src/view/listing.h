// The compiled tables listed field by field, as text tables or as one JSON
// document: records with their role, cells with the span of route they
// stand for and their kind by name, map points as metre and coordinates.
// Field names are those of docs/formats.md; beside the stored numbers, what
// they mean in the author's terms (unless raw). The listing goes out piece
// by piece, so that its size never sits in memory whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "view/compiled_scenario.h"
#include "view/run_both.h"

namespace scenpack {

// Which cells to list. With a range or a kind only those cells are listed;
// otherwise the records in use and the cells that hold something.
struct CellFilter {
  std::optional<int32_t> first_cell;  // inclusive
  std::optional<int32_t> last_cell;   // inclusive
  std::optional<uint8_t> kind;
  bool narrows() const { return first_cell || last_cell || kind; }
  // The first map metre the range's cells cover and the one after the last
  // (from 0, and without end, when the range leaves that side open).
  size_t first_metre() const { return first_cell ? static_cast<size_t>(*first_cell) * kCellLength : 0; }
  size_t end_metre() const { return last_cell ? (static_cast<size_t>(*last_cell) + 1) * kCellLength : SIZE_MAX; }
  bool covers_metre(size_t metre) const { return metre >= first_metre() && metre < end_metre(); }
};

struct ListingChoice {
  CellFilter filter;
  bool map = false;     // the map points too (those of the range's metres)
  bool raw = false;     // the stored numbers alone
  bool pretty = false;  // JSON: one member per line, indented
  RunBoth run_both;     // for the map's lines, written on both processors (none: on one)
};

// Receives the listing, a piece at a time; false when no more is wanted
// (the output it goes to has failed): the listing then stops soon after.
using TextSink = std::function<bool(std::string_view)>;

void listing_text(const CompiledScenario& s, const ListingChoice& choice, const TextSink& out);
// The map's section of listing_text() alone, as it follows there the
// records and cells that `s` holds (listed apart, with choice.map unset).
void map_listing_text(const CompiledScenario& s, const ListingChoice& choice, const TextSink& out);
void listing_json(const CompiledScenario& s, const ListingChoice& choice, const TextSink& out);

}  // namespace scenpack
