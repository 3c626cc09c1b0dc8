// A folder of elevation tiles (SRTM .hgt, GeoTIFF) read through GDAL: the
// tiles indexed by the ground each covers, heights between their posts.
#pragma once

#include "file_system.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace zemlan::terrain {

struct GdalLibrary;

// What a folder of tiles answers for a place; the profile reads it through
// this, the tests also through tiles of their own.
class HeightSource {
 public:
  HeightSource() = default;
  HeightSource(const HeightSource&) = delete;
  HeightSource& operator=(const HeightSource&) = delete;
  virtual ~HeightSource() = default;

  enum class Coverage { Covered, Void, NoTile };
  struct Height {
    Coverage coverage = Coverage::NoTile;
    double metres = 0;  // only where Covered
  };
  // The ground's height at a place given in degrees.
  virtual Height At(double latitude, double longitude) = 0;
  // The spacing of the posts of the finest tile that covers the place, in
  // degrees of a great circle: the nearer of the posts to the north and to
  // the east, so that a path in any direction has a sample between every two
  // posts; empty where no tile covers it.
  virtual std::optional<double> PostSpacing(double latitude, double longitude) = 0;
};

// No elevation data at all, where no folder has been chosen.
class NoHeights : public HeightSource {
 public:
  Height At(double, double) override { return {}; }
  std::optional<double> PostSpacing(double, double) override { return std::nullopt; }
};

// The name of the SRTM tile that holds a place given in degrees, by its
// south-west corner: "N49E007.hgt", "S01W001.hgt".
std::string TileName(double latitude, double longitude);

// The tiles of one folder and its subfolders. Files whose names end in .hgt,
// .tif or .tiff (in either case) are read; such a tile still zipped (.zip) is
// told; others are passed over. A tile is
// opened once, when the folder is indexed, for the ground it covers, and again
// only for the posts a height needs, at most a few tiles open at a time.
class ElevationFolder : public HeightSource {
 public:
  // Indexes the folder. A look at it (this one and each Refresh) is given up
  // midway where `abandon` answers true, asked for every file: a reading that
  // nobody waits for any more ends at once.
  explicit ElevationFolder(std::filesystem::path folder, std::function<bool()> abandon = {});
  ~ElevationFolder() override;

  // Indexes the folder again where it or a subfolder changed since the last
  // look (entries added, removed, renamed) or a tile, or a file passed over,
  // is no longer the file it was (its size, times or inode changed); a file
  // that stayed is not opened again. Answers whether it indexed the folder
  // anew.
  bool Refresh();
  // Whether the last look was given up midway: what the folder answers is
  // then not to be used, and the next look indexes it anew.
  bool Abandoned() const { return abandoned_; }

  // Bilinear between the four posts around the place; Void where one of them
  // is a void (SRTM's -32768 or the file's no-data value), NoTile where no
  // tile covers it. Where tiles overlap, the finest wins, and where it has a
  // void, the next finer one that has a height there; of tiles that cover
  // the same ground only the finest, of equally fine ones the first by path,
  // is kept, the others told in Problems. A tile found changed when it is
  // opened is passed over, told in Problems, and read again by Refresh.
  Height At(double latitude, double longitude) override;
  std::optional<double> PostSpacing(double latitude, double longitude) override;

  // The files passed over in the last indexing, each with why, in Czech:
  // "„soubor.hgt“ není výškový model".
  const std::vector<std::string>& Problems() const { return problems_; }
  std::size_t TileCount() const;
  // Whether the folder itself could be read, and if not, why.
  bool Readable() const { return readable_; }
  std::error_code ReadError() const { return readError_; }
  // Whether the folder holds tiles but GDAL, which reads them, cannot be
  // loaded (not installed, or not memory enough).
  bool GdalMissing() const { return gdalMissing_; }

  struct Tile;

 private:
  class OpenTile;
  // The tiles with posts around the place, the finest first.
  std::vector<const Tile*> TilesAt(double latitude, double longitude) const;
  // The height from one tile; nothing where the tile is found changed.
  std::optional<Height> HeightFrom(const Tile& tile, double latitude, double longitude);
  OpenTile* Open(const Tile& tile);
  // A file that is no tile, as it was when it was looked at, and why: it is
  // not opened again while it stays that file.
  struct Rejected {
    FileStamp stamp;
    std::string reason;
  };
  // Looked up by the path's own string: a folder of many files is compared
  // by far fewer characters than std::filesystem::path compares.
  template <typename T>
  using ByPath = std::unordered_map<std::filesystem::path::string_type, T>;
  std::variant<Tile, std::string> ReadTile(const std::filesystem::path& file, const FileStamp& stamp) const;
  void Index(const std::filesystem::directory_entry& entry, const ByPath<Tile>& known,
             const ByPath<Rejected>& rejectedBefore);
  using FolderTimes = std::vector<std::pair<std::filesystem::path, std::filesystem::file_time_type>>;
  // Walks the folder for tiles: its folders to 16 levels, links to folders
  // followed, each folder once, at most 100,000 entries. Gives the folders'
  // times and the files named as tiles; what it does not enter is told in
  // `told`. False where the look was abandoned.
  bool Walk(FolderTimes& times, std::vector<std::filesystem::directory_entry>& files, std::vector<std::string>& told);
  bool TilesChanged() const;
  void LeaveOutDuplicates();
  std::string InFolder(const std::filesystem::path& file) const;

  bool Abandon();

  std::filesystem::path folder_;
  std::function<bool()> abandon_;
  bool abandoned_ = false;
  const GdalLibrary* gdal_;  // null where GDAL cannot be loaded
  bool readable_ = false;
  std::error_code readError_;
  bool indexed_ = false;
  bool gdalMissing_ = false;
  FolderTimes folderTimes_;
  std::vector<Tile> tiles_;
  // Whole degrees (latitude, longitude) to the tiles that reach into them.
  std::map<std::pair<int, int>, std::vector<std::size_t>> cells_;
  std::vector<std::unique_ptr<OpenTile>> open_;  // most recently used last
  std::set<const Tile*> skipped_;                // changed since they were indexed
  std::set<const Tile*> damaged_;                // their posts could not be read
  ByPath<Rejected> rejected_;
  std::vector<std::string> problems_;
};

}  // namespace zemlan::terrain
