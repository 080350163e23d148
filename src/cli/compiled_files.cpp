/*
 * Loads compiled scenario files (records, cells and route map) into a CompiledScenario, either
 * from a directory by scenario name and train number or from one file named by path. Every file
 * goes through load_one, which refuses a file longer than its kind allows before reading it.
 * Records and cells are decoded from their whole bytes, while the route map is decoded piece by
 * piece. When map points are not decoded up front, the open map file moves into a MapFileWalk kept
 * in out.map_walk. Its readings decode the points later and keep the first fault they meet.
 */
#include "cli/compiled_files.h"

#include <memory>

#include "format/decoding.h"
#include "model/file_names.h"
#include "platform/file_pieces.h"
#include "platform/file_system.h"

namespace scenpack {
namespace {

enum class FileKind { kCells, kRecords, kRouteMap };

constexpr std::string_view kMapSuffix = "_linea.dat";

// The default branch covers kRouteMap, the only kind not named above.
size_t longest_file(FileKind k) {
  switch (k) {
    case FileKind::kCells: return kLongestCellsFile;
    case FileKind::kRecords: return kLongestRecordsFile;
    default: return kLongestRouteMapFile;
  }
}

// The whole of a small file (records, cells) from its pieces.
std::string all_of(FilePieces& file) {
  // The buffer is sized from the file's reported size. The loop stops at the first zero-byte read,
  // and the resize keeps only what arrived, so a short file gives fewer bytes. A read failure is
  // not reported here; the caller checks file.failure() afterwards.
  std::string bytes(static_cast<size_t>(file.size()), '\0');
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t got = file.next(bytes.data() + at, bytes.size() - at);
    if (got == 0) break;
    at += got;
  }
  bytes.resize(at);
  return bytes;
}

// The points of a checked map file, read from the file kept open.
class MapFileWalk : public MapPointsWalk {
 public:
  MapFileWalk(std::unique_ptr<FilePieces> file, std::string path, const RouteMap& outline)
      : file_(std::move(file)), path_(std::move(path)), outline_(outline) {}

  std::unique_ptr<MapPointsReading> read() override { return std::make_unique<Reading>(*this); }
  std::optional<LoadFault> fault() const override { return fault_; }

 private:
  class Reading : public MapPointsReading {
   public:
    // given_up_ starts true when an earlier reading of this walk already noted a fault, so every
    // later reading yields no points at all.
    explicit Reading(MapFileWalk& walk) : walk_(walk), points_(*walk.file_, walk.outline_), given_up_(walk.fault_.has_value()) {}
    size_t next(double* x, double* y, size_t room) override {
      if (given_up_) return 0;
      const size_t got = points_.next(x, y, room);
      // A zero count is the end of the points or a break. given_up_ becomes true only when
      // note_fault reports a fault; a clean end leaves it false.
      if (got == 0) given_up_ = walk_.note_fault(points_.fault());
      return got;
    }

   private:
    MapFileWalk& walk_;
    RouteMapPoints points_;
    bool given_up_;
  };

  // Whether the reading broke off: a failed read, or a file that no longer fits.
  bool note_fault(const std::optional<DecodeFault>& fault) {
    // A failed read takes precedence over a decode fault. When neither occurred, an earlier fault_
    // is left in place, so the return stays true once any fault was noted.
    if (!file_->failure().is_ok()) fault_ = LoadFault{LoadFault::Kind::kUnreadable, file_->failure().message()};
    else if (fault) fault_ = LoadFault{LoadFault::Kind::kMalformed, path_ + ": byte " + std::to_string(fault->byte) + ": " + fault->what};
    return fault_.has_value();
  }

  std::unique_ptr<FilePieces> file_;
  std::string path_;
  RouteMap outline_;
  std::optional<LoadFault> fault_;
};

// Reads and decodes one file into its table of `out`. A file longer than
// any build writes is refused from its size, before it is read; the route
// map is decoded piece by piece, never held whole.
std::optional<LoadFault> load_one(const std::string& path, FileKind k, bool map_points, bool map_ranges,
                                  CompiledScenario& out, const RunBoth& check_beside = {}) {
  auto opened = std::make_unique<FilePieces>();
  FilePieces& file = *opened;
  if (Status s = file.open(path); !s.is_ok()) return LoadFault{LoadFault::Kind::kUnreadable, s.message()};
  // The check uses only the reported size, so nothing is read. For example, a records file one
  // byte over kLongestRecordsFile is refused with the byte offset set to that limit.
  if (file.size() > longest_file(k)) {
    return LoadFault{LoadFault::Kind::kMalformed,
                     path + ": byte " + std::to_string(longest_file(k)) + ": longer than any such file can be (" +
                         std::to_string(longest_file(k)) + " bytes)"};
  }
  std::optional<DecodeFault> fault;
  switch (k) {
    case FileKind::kCells: fault = decode_cells(all_of(file), out.celle.emplace()); break;
    case FileKind::kRecords: fault = decode_records(all_of(file), out.schede.emplace()); break;
    case FileKind::kRouteMap: {
      // The second half of the file read through a second opening of it,
      // when one can be had; were it to fail, the check reads the whole
      // through the first.
      FilePieces second_half;
      SecondReading second;
      // The second opening is used only when check_beside is given and the open succeeds.
      // Otherwise `second` stays default-constructed and the decoder reads the whole file through
      // the first opening.
      if (check_beside && second_half.open(path).is_ok()) second = {&second_half, check_beside};
      fault = decode_route_map(file, out.mappa.emplace(), map_points, map_ranges ? &out.map_ranges : nullptr, &second);
      break;
    }
  }
  // The file's failure is checked before the decode fault, so a read error is reported as
  // unreadable even when decoding also complained about the truncated bytes.
  if (!file.failure().is_ok()) return LoadFault{LoadFault::Kind::kUnreadable, file.failure().message()};
  if (fault) {
    return LoadFault{LoadFault::Kind::kMalformed, path + ": byte " + std::to_string(fault->byte) + ": " + fault->what};
  }
  // Moving `opened` keeps the file open for later point readings, and `file` is not used after
  // this. When points were decoded now, the file closes as `opened` goes out of scope.
  if (k == FileKind::kRouteMap && !map_points) out.map_walk = std::make_shared<MapFileWalk>(std::move(opened), path, *out.mappa);
  return std::nullopt;
}

// The last part of a path, after its last '/' (or '\\' on Windows).
std::string file_name_of(const std::string& path) {
#ifdef _WIN32
  const size_t cut = path.find_last_of("/\\");
#else
  const size_t cut = path.rfind('/');
#endif
  // For example, "dir/sub/X_linea.dat" gives "X_linea.dat", and a path without a separator is
  // returned whole.
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

std::optional<LoadFault> load_directory(const std::string& dir, const std::string& nome_scenario,
                                        const std::string& numero_treno, CompiledScenario& out, bool map_points,
                                        bool map_ranges, const RunBoth& check_beside) {
  // The tables are read first, and a fault there returns before the map is looked at.
  if (auto f = load_directory_tables(dir, nome_scenario, numero_treno, out)) return f;
  return load_directory_map(dir, nome_scenario, numero_treno, out, map_points, map_ranges, check_beside);
}

std::optional<LoadFault> load_directory_tables(const std::string& dir, const std::string& nome_scenario,
                                               const std::string& numero_treno, CompiledScenario& out) {
  const ScenarioFiles files{dir, nome_scenario, numero_treno};
  // out is reset first, so nothing from an earlier load survives a fault.
  out = CompiledScenario{nome_scenario, numero_treno, {}, {}, {}, nullptr, {}};
  if (auto f = load_one(files.path(files.records()), FileKind::kRecords, false, false, out)) return f;
  return load_one(files.path(files.cells()), FileKind::kCells, false, false, out);
}

std::optional<LoadFault> load_directory_map(const std::string& dir, const std::string& nome_scenario,
                                            const std::string& numero_treno, CompiledScenario& out, bool map_points,
                                            bool map_ranges, const RunBoth& check_beside) {
  const ScenarioFiles files{dir, nome_scenario, numero_treno};
  const std::string map = files.path(files.route_map());
  // A missing map is not a fault; out.mappa is left empty and map_walk null.
  if (file_exists(map)) return load_one(map, FileKind::kRouteMap, map_points, map_ranges, out, check_beside);
  return std::nullopt;
}

std::optional<LoadFault> load_file(const std::string& path, CompiledScenario& out, bool map_points,
                                   bool map_ranges, const RunBoth& check_beside) {
  const std::string name = file_name_of(path);
  out = CompiledScenario{};
  // The map suffix is tested first because "_linea.dat" also ends in ".dat".
  if (name.ends_with(kMapSuffix)) {
    out.nome_scenario = name.substr(0, name.size() - kMapSuffix.size());
    return load_one(path, FileKind::kRouteMap, map_points, map_ranges, out, check_beside);
  }
  const bool records = name.ends_with(".sim");
  if (!records && !name.ends_with(".dat")) {
    return LoadFault{LoadFault::Kind::kUsage,
                     "cannot tell which file " + path + " is: its name must end in _linea.dat, .sim or .dat"};
  }
  // NAME_NUM.sim or NAME_NUM.dat: NUM after the last '_'.
  const std::string stem = name.substr(0, name.size() - 4);
  // Both suffixes are four characters long. For example, "A_B_7.sim" has stem "A_B_7", which gives
  // name "A_B" and number "7", while "A.dat" gives name "A" and an empty number.
  const size_t cut = stem.rfind('_');
  out.nome_scenario = cut == std::string::npos ? stem : stem.substr(0, cut);
  out.numero_treno = cut == std::string::npos ? "" : stem.substr(cut + 1);
  return load_one(path, records ? FileKind::kRecords : FileKind::kCells, map_points, map_ranges, out);
}

}  // namespace scenpack
