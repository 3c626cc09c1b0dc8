#include "elevation_folder.h"

#include "czech_reason.h"
#include "czech_text.h"
#include "gdal_library.h"
#include "locator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>
#include <system_error>
#include <tuple>
#include <variant>
#include <vector>

namespace zemlan::terrain {

struct ElevationFolder::Tile {
  std::filesystem::path file;
  FileStamp stamp;
  std::array<double, 6> transform{};  // GDAL's: west, post width, 0, north, 0, -post height
  int width = 0;
  int height = 0;
  std::optional<double> noData;
  double postHeight() const { return -transform[5]; }
  double south() const { return transform[3] + transform[5] * height; }
  double north() const { return transform[3]; }
  double west() const { return transform[0]; }
  double east() const { return transform[0] + transform[1] * width; }
  // Whether the place lies within the outermost posts (GDAL's pixel centres),
  // where four posts surround it.
  bool HasPostsAround(double latitude, double longitude) const {
    // A place on the outermost posts, give or take the rounding of its degrees.
    constexpr double kHair = 1e-9;
    const double halfWidth = transform[1] / 2 - kHair;
    const double halfHeight = -transform[5] / 2 - kHair;
    return latitude >= south() + halfHeight && latitude <= north() - halfHeight && longitude >= west() + halfWidth &&
           longitude <= east() - halfWidth;
  }
};

class ElevationFolder::OpenTile {
 public:
  const GdalLibrary& gdal;
  const Tile* tile;
  GDALDatasetH dataset;
  GDALRasterBandH band;
  OpenTile(const GdalLibrary& library, const Tile* opened, GDALDatasetH handle)
      : gdal(library), tile(opened), dataset(handle), band(library.rasterBand(handle, 1)) {}
  OpenTile(const OpenTile&) = delete;
  OpenTile& operator=(const OpenTile&) = delete;
  ~OpenTile() { gdal.close(dataset); }

  // The four posts from (left, top) on, row by row; false where they cannot
  // be read. A path's samples follow each other: the posts are read a
  // window at a time, and most samples find theirs in the window read last.
  bool Posts(int left, int top, std::array<double, 4>& posts) {
    if (!InWindow(left, top)) {
      const int width = std::min(kWindow, tile->width);
      const int height = std::min(kWindow, tile->height);
      windowLeft = std::clamp(left - width / 2, 0, tile->width - width);
      windowTop = std::clamp(top - height / 2, 0, tile->height - height);
      windowWidth = width;
      windowHeight = height;
      window.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
      if (gdal.rasterIO(band, GF_Read, windowLeft, windowTop, width, height, window.data(), width, height, GDT_Float64,
                        0, 0) != CE_None) {
        windowWidth = 0;
        return false;
      }
    }
    const auto at = [&](int column, int row) {
      return window[static_cast<std::size_t>(row - windowTop) * static_cast<std::size_t>(windowWidth) +
                    static_cast<std::size_t>(column - windowLeft)];
    };
    posts = {at(left, top), at(left + 1, top), at(left, top + 1), at(left + 1, top + 1)};
    return true;
  }

 private:
  static constexpr int kWindow = 64;  // posts each way: 32 kB
  bool InWindow(int left, int top) const {
    return windowWidth > 0 && left >= windowLeft && top >= windowTop && left + 1 < windowLeft + windowWidth &&
           top + 1 < windowTop + windowHeight;
  }
  std::vector<double> window;
  int windowLeft = 0;
  int windowTop = 0;
  int windowWidth = 0;
  int windowHeight = 0;
};

namespace {

constexpr double kSrtmVoid = -32768;
constexpr double kNoShare = 1e-9;
// Open tiles kept at a time: a path of a few hundred kilometres crosses a
// handful of tiles.
constexpr std::size_t kOpenTiles = 8;
// Files that GDAL opens for a tile at the most, with room to spare.
constexpr int kFilesATileTakes = 4;
// Bounds of the walk through a folder: deeper or larger folders are no
// folder of tiles, and are not read further; that is told.
constexpr int kFolderDepth = 16;
constexpr std::size_t kFolderEntries = 100000;
// Entries walked between two questions whether the look is abandoned.
constexpr std::size_t kEntriesBetweenLooks = 1000;

std::string Quoted(const std::filesystem::path& file) {
  const std::u8string name = file.filename().u8string();
  return "„" + std::string(name.begin(), name.end()) + "“";
}

std::string LowerEnding(const std::filesystem::path& file) {
  std::string ending = file.extension().string();
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return ending;
}

bool IsTileName(const std::filesystem::path& file) {
  const std::string ending = LowerEnding(file);
  return ending == ".hgt" || ending == ".tif" || ending == ".tiff";
}

// A tile as it is downloaded, still packed: "N49E006.hgt.zip".
bool IsZippedTile(const std::filesystem::path& file) { return LowerEnding(file) == ".zip" && IsTileName(file.stem()); }

GDALDatasetH OpenRaster(const GdalLibrary& gdal, const std::filesystem::path& file) {
  static const char* const kDrivers[] = {"SRTMHGT", "GTiff", nullptr};
  return gdal.openEx(file.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, kDrivers, nullptr, nullptr);
}

// Why a raster is no tile of heights in degrees; empty where it is one.
std::optional<std::string> NoTileReason(const GdalLibrary& gdal, GDALDatasetH dataset,
                                        const std::array<double, 6>& transform) {
  if (gdal.rasterCount(dataset) < 1) return "nemá žádná výšková data";
  const OGRSpatialReferenceH reference = gdal.spatialRef(dataset);
  if (!reference) return "nemá souřadnicový systém";
  if (!gdal.isGeographic(reference)) return "není v zeměpisných souřadnicích (stupních), ale v rovinných";
  const bool northUp = transform[1] > 0 && transform[5] < 0 && transform[2] == 0 && transform[4] == 0;
  if (!northUp) return "nemá mřížku sever–jih v celých stupních";
  return std::nullopt;
}

// Bounds of a raster in degrees that lie on the globe.
bool OnTheGlobe(double south, double north, double west, double east) {
  return std::isfinite(south) && std::isfinite(north) && std::isfinite(west) && std::isfinite(east) && south >= -90.5 &&
         north <= 90.5 && west >= -180.5 && east <= 360.5 && south < north && west < east;
}

int Floor(double degrees) { return static_cast<int>(std::floor(degrees)); }

// In the order of std::filesystem::path, component by component, but compared
// as whole strings: a separator made the lowest character sorts a shorter
// component first, as the path does. Ten times faster for a folder of
// thousands of files.
void SortByPath(std::vector<std::filesystem::directory_entry>& entries) {
  std::vector<std::pair<std::filesystem::path::string_type, std::filesystem::directory_entry>> keyed;
  keyed.reserve(entries.size());
  for (std::filesystem::directory_entry& entry : entries) {
    std::filesystem::path::string_type key = entry.path().native();
    std::replace(key.begin(), key.end(), std::filesystem::path::preferred_separator,
                 std::filesystem::path::value_type{0});
    keyed.emplace_back(std::move(key), std::move(entry));
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) entries[i] = std::move(keyed[i].second);
}

}  // namespace

std::string TileName(double latitude, double longitude) {
  const int south = Floor(latitude);
  const int west = Floor(std::remainder(longitude, 360.0) == 180 ? -180 : std::remainder(longitude, 360.0));
  char name[32];
  std::snprintf(name, sizeof name, "%c%02d%c%03d.hgt", south < 0 ? 'S' : 'N', std::abs(south), west < 0 ? 'W' : 'E',
                std::abs(west));
  return name;
}

ElevationFolder::ElevationFolder(std::filesystem::path folder, std::function<bool()> abandon)
    : folder_(std::move(folder)), abandon_(std::move(abandon)), gdal_(Gdal()) {
  Refresh();
}

bool ElevationFolder::Abandon() {
  abandoned_ = abandon_ && abandon_();
  if (abandoned_) indexed_ = false;
  return abandoned_;
}

ElevationFolder::~ElevationFolder() = default;

std::size_t ElevationFolder::TileCount() const { return tiles_.size(); }

bool ElevationFolder::Refresh() {
  abandoned_ = false;
  std::error_code error;
  FolderTimes times;
  std::vector<std::filesystem::directory_entry> files;
  const auto folderTime = std::filesystem::last_write_time(folder_, error);
  if (!error && !std::filesystem::is_directory(folder_, error) && !error)
    error = std::make_error_code(std::errc::not_a_directory);
  // A folder that may not be listed is walked as if empty; it is told instead.
  if (!error) std::filesystem::directory_iterator(folder_, error);
  readError_ = error;
  readable_ = !error;
  std::vector<std::string> told;
  if (readable_) {
    times.emplace_back(folder_, folderTime);
    if (!Walk(times, files, told)) return false;
  }
  if (indexed_ && times == folderTimes_ && !TilesChanged()) return false;
  indexed_ = true;
  folderTimes_ = std::move(times);
  ByPath<Tile> known;
  for (Tile& tile : tiles_) known.emplace(tile.file.native(), std::move(tile));
  const ByPath<Rejected> rejectedBefore = std::move(rejected_);
  rejected_.clear();
  open_.clear();
  tiles_.clear();
  cells_.clear();
  skipped_.clear();
  damaged_.clear();
  problems_ = std::move(told);
  gdalMissing_ = !gdal_ && !files.empty();
  if (gdalMissing_) {
    problems_.push_back(
        "výšková data nelze číst: knihovnu GDAL nelze načíst (chybí balíček libgdal32, nebo nestačí paměť)");
    return true;
  }
  if (Abandon()) return false;
  SortByPath(files);
  for (const std::filesystem::directory_entry& file : files) {
    if (Abandon()) return false;
    Index(file, known, rejectedBefore);
  }
  LeaveOutDuplicates();
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    const Tile& tile = tiles_[i];
    for (int latitude = Floor(tile.south()); latitude < std::ceil(tile.north()); ++latitude) {
      for (int longitude = Floor(tile.west()); longitude < std::ceil(tile.east()); ++longitude) {
        cells_[{latitude, longitude}].push_back(i);
      }
    }
  }
  return true;
}

bool ElevationFolder::Walk(FolderTimes& times, std::vector<std::filesystem::directory_entry>& files,
                           std::vector<std::string>& told) {
  std::set<std::pair<std::uint64_t, std::uint64_t>> walked;
  const auto firstVisit = [&walked](const std::filesystem::path& folder) {
    const std::optional<FileStamp> stamp = StampOfFile(folder);
    return !stamp || walked.emplace(stamp->device, stamp->inode).second;
  };
  firstVisit(folder_);
  std::error_code error;
  std::filesystem::recursive_directory_iterator walk(folder_,
                                                     std::filesystem::directory_options::skip_permission_denied |
                                                         std::filesystem::directory_options::follow_directory_symlink,
                                                     error);
  for (std::size_t seen = 0; !error && walk != std::filesystem::recursive_directory_iterator();
       walk.increment(error), ++seen) {
    if (seen == kFolderEntries) {
      const std::u8string name = folder_.u8string();
      told.push_back("složka „" + std::string(name.begin(), name.end()) + "“ má i s podsložkami přes " +
                     CzechNumber(kFolderEntries) + " položek: další se neprohledávají");
      return true;
    }
    if (seen % kEntriesBetweenLooks == 0 && Abandon()) return false;
    const std::filesystem::directory_entry& entry = *walk;
    std::error_code ignored;
    if (!entry.is_directory(ignored)) {
      if (IsTileName(entry.path()) || IsZippedTile(entry.path())) files.push_back(entry);
    } else if (!firstVisit(entry.path())) {
      // A link back up, or a second way into a folder already walked.
      walk.disable_recursion_pending();
      told.push_back(InFolder(entry.path()) + " vede do složky, která už je prohledaná");
    } else if (walk.depth() >= kFolderDepth) {
      walk.disable_recursion_pending();
      told.push_back(InFolder(entry.path()) + " leží hlouběji než " + std::to_string(kFolderDepth) +
                     " složek: neprohledává se");
    } else {
      times.emplace_back(entry.path(), entry.last_write_time(ignored));
    }
  }
  if (error) told.push_back("složku nelze celou projít: " + CzechReason(error));
  return true;
}

bool ElevationFolder::TilesChanged() const {
  if (!skipped_.empty()) return true;
  // A file passed over may be a download, since written whole in place.
  return std::any_of(tiles_.begin(), tiles_.end(),
                     [](const Tile& tile) { return StampOfFile(tile.file) != tile.stamp; }) ||
         std::any_of(rejected_.begin(), rejected_.end(),
                     [](const auto& rejected) { return StampOfFile(rejected.first) != rejected.second.stamp; });
}

// The tile a file holds, or why it holds none.
std::variant<ElevationFolder::Tile, std::string> ElevationFolder::ReadTile(const std::filesystem::path& file,
                                                                           const FileStamp& stamp) const {
  const GDALDatasetH dataset = OpenRaster(*gdal_, file);
  if (!dataset) return "není výškový model (soubor je poškozený, zkrácený nebo jiného druhu)";
  Tile tile{file, stamp, {}, gdal_->rasterWidth(dataset), gdal_->rasterHeight(dataset), std::nullopt};
  const bool placed = gdal_->geoTransform(dataset, tile.transform.data()) == CE_None;
  std::optional<std::string> reason = placed ? NoTileReason(*gdal_, dataset, tile.transform) : "nemá souřadnice";
  if (!reason && !OnTheGlobe(tile.south(), tile.north(), tile.west(), tile.east())) reason = "leží mimo zeměkouli";
  if (!reason && (tile.width < 2 || tile.height < 2)) reason = "má méně než dva body v řadě";
  if (!reason) {
    int hasNoData = 0;
    const double noData = gdal_->noDataValue(gdal_->rasterBand(dataset, 1), &hasNoData);
    if (hasNoData) tile.noData = noData;
  }
  gdal_->close(dataset);
  if (reason) return *reason;
  return tile;
}

void ElevationFolder::Index(const std::filesystem::directory_entry& entry, const ByPath<Tile>& known,
                            const ByPath<Rejected>& rejectedBefore) {
  const std::filesystem::path& file = entry.path();
  if (IsZippedTile(file)) {
    problems_.push_back(Quoted(file) + " je zabalený: zip nejdřív rozbal");
    return;
  }
  std::error_code error;
  // A FIFO or a device would block GDAL or feed it without end.
  if (!entry.is_regular_file(error)) {
    problems_.push_back(Quoted(file) + " není obyčejný soubor");
    return;
  }
  const std::optional<FileStamp> stamp = StampOfFile(file);
  if (!stamp) {
    problems_.push_back(Quoted(file) + " nelze číst");
    return;
  }
  if (const auto old = known.find(file.native()); old != known.end() && old->second.stamp == *stamp) {
    tiles_.push_back(old->second);
    return;
  }
  std::string reason;
  if (const auto old = rejectedBefore.find(file.native()); old != rejectedBefore.end() && old->second.stamp == *stamp) {
    reason = old->second.reason;
  } else {
    std::variant<Tile, std::string> read = ReadTile(file, *stamp);
    if (Tile* tile = std::get_if<Tile>(&read)) {
      tiles_.push_back(std::move(*tile));
      return;
    }
    reason = std::move(std::get<std::string>(read));
  }
  problems_.push_back(Quoted(file) + " " + reason);
  rejected_.emplace(file.native(), Rejected{*stamp, std::move(reason)});
}

std::string ElevationFolder::InFolder(const std::filesystem::path& file) const {
  const std::u8string name = file.lexically_relative(folder_).generic_u8string();
  return "„" + std::string(name.begin(), name.end()) + "“";
}

// Of tiles that cover the same ground, the one with the finer posts is kept,
// of equally fine ones the first by path; the others are named as left out.
void ElevationFolder::LeaveOutDuplicates() {
  const auto ground = [](const Tile& tile) {
    constexpr double kRounding = 1e6;  // a millionth of a degree: 0.1 m
    return std::make_tuple(std::lround(tile.south() * kRounding), std::lround(tile.north() * kRounding),
                           std::lround(tile.west() * kRounding), std::lround(tile.east() * kRounding));
  };
  std::map<decltype(ground(tiles_.front())), std::size_t> kept;
  std::vector<bool> leftOut(tiles_.size(), false);
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    const auto [first, added] = kept.emplace(ground(tiles_[i]), i);
    if (added) continue;
    std::size_t& winner = first->second;
    std::size_t loser = i;
    if (tiles_[i].postHeight() < tiles_[winner].postHeight()) std::swap(winner, loser);
    leftOut[loser] = true;
    problems_.push_back(InFolder(tiles_[loser].file) + ": stejné území jako " + InFolder(tiles_[winner].file) +
                        ", které platí (jemnější rozlišení, při stejném první podle cesty)");
  }
  std::vector<Tile> tiles;
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    if (!leftOut[i]) tiles.push_back(std::move(tiles_[i]));
  }
  tiles_ = std::move(tiles);
}

std::vector<const ElevationFolder::Tile*> ElevationFolder::TilesAt(double latitude, double longitude) const {
  std::vector<const Tile*> tiles;
  for (const double wrapped : {longitude, longitude - 360, longitude + 360}) {
    const auto cell = cells_.find({Floor(latitude), Floor(wrapped)});
    if (cell == cells_.end()) continue;
    for (const std::size_t i : cell->second) {
      const Tile& tile = tiles_[i];
      if (!skipped_.count(&tile) && tile.HasPostsAround(latitude, wrapped)) tiles.push_back(&tile);
    }
  }
  std::stable_sort(tiles.begin(), tiles.end(),
                   [](const Tile* a, const Tile* b) { return a->postHeight() < b->postHeight(); });
  return tiles;
}

ElevationFolder::OpenTile* ElevationFolder::Open(const Tile& tile) {
  const auto same = std::find_if(open_.begin(), open_.end(), [&](const auto& open) { return open->tile == &tile; });
  if (same != open_.end()) {
    std::rotate(same, same + 1, open_.end());
    return open_.back().get();
  }
  // GDAL opens a tile whose file it then fails to open for want of files,
  // and crashes reading it: the tiles used least are closed to make room.
  while (!RoomForFiles(kFilesATileTakes) && !open_.empty()) open_.erase(open_.begin());
  if (!RoomForFiles(kFilesATileTakes)) {
    skipped_.insert(&tile);
    problems_.push_back(Quoted(tile.file) + " nelze otevřít: program má otevřeno příliš mnoho souborů");
    return nullptr;
  }
  const GDALDatasetH dataset = OpenRaster(*gdal_, tile.file);
  // The file opened must be the one indexed: one written over since would
  // give its heights at the old one's posts.
  if (!dataset || StampOfFile(tile.file) != tile.stamp) {
    if (dataset) gdal_->close(dataset);
    skipped_.insert(&tile);
    problems_.push_back(Quoted(tile.file) + " se od načtení složky změnil; příště se načte znovu");
    return nullptr;
  }
  if (open_.size() >= kOpenTiles) open_.erase(open_.begin());
  open_.push_back(std::make_unique<OpenTile>(*gdal_, &tile, dataset));
  return open_.back().get();
}

HeightSource::Height ElevationFolder::At(double latitude, double longitude) {
  Height height;
  for (const Tile* tile : TilesAt(latitude, longitude)) {
    const std::optional<Height> from = HeightFrom(*tile, latitude, longitude);
    if (from) height = *from;
    if (height.coverage == Coverage::Covered) break;
  }
  return height;
}

std::optional<HeightSource::Height> ElevationFolder::HeightFrom(const Tile& tile, double latitude, double longitude) {
  OpenTile* open = Open(tile);
  if (!open) return std::nullopt;
  if (longitude < tile.west()) longitude += 360;
  if (longitude > tile.east()) longitude -= 360;
  // Posts stand at the centres of GDAL's pixels.
  const double column = (longitude - tile.transform[0]) / tile.transform[1] - 0.5;
  const double row = (latitude - tile.transform[3]) / tile.transform[5] - 0.5;
  const int left = std::clamp(Floor(column), 0, tile.width - 2);
  const int top = std::clamp(Floor(row), 0, tile.height - 2);
  std::array<double, 4> posts{};
  if (damaged_.count(&tile)) return Height{Coverage::Void, 0};
  if (!open->Posts(left, top, posts)) {
    // A GeoTIFF cut short opens whole, and fails only where its data end.
    damaged_.insert(&tile);
    problems_.push_back(Quoted(tile.file) + " je poškozený nebo zkrácený: jeho výšky nelze přečíst");
    return Height{Coverage::Void, 0};
  }
  const double across = std::clamp(column - left, 0.0, 1.0);
  const double down = std::clamp(row - top, 0.0, 1.0);
  const std::array<double, 4> weights{(1 - across) * (1 - down), across * (1 - down), (1 - across) * down,
                                      across * down};
  const auto isVoid = [&](double post) {
    return !std::isfinite(post) || post == kSrtmVoid || (tile.noData && post == *tile.noData);
  };
  // A void counts where it has a share of the height: a place on a post
  // beside a void keeps the post's height.
  std::optional<double> known;
  for (std::size_t i = 0; i < posts.size(); ++i) {
    if (!isVoid(posts[i])) {
      known = known.value_or(posts[i]);
    } else if (weights[i] >= kNoShare) {
      return Height{Coverage::Void, 0};
    }
  }
  for (double& post : posts) {
    if (isVoid(post)) post = *known;
  }
  const double upper = posts[0] + (posts[1] - posts[0]) * across;
  const double lower = posts[2] + (posts[3] - posts[2]) * across;
  return Height{Coverage::Covered, upper + (lower - upper) * down};
}

std::optional<double> ElevationFolder::PostSpacing(double latitude, double longitude) {
  const std::vector<const Tile*> tiles = TilesAt(latitude, longitude);
  if (tiles.empty()) return std::nullopt;
  const Tile& finest = *tiles.front();
  return std::min(finest.postHeight(), finest.transform[1] * std::cos(latitude * kDegree));
}

}  // namespace zemlan::terrain
