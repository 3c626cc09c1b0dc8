#include "elevation_folder.h"
#include "profile.h"
#include "profile_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

using zemlan::kDegree;
using zemlan::SpherePoint;
using zemlan::terrain::ElevationFolder;
using zemlan::terrain::HeightSource;
using zemlan::terrain::MakeProfile;
using zemlan::terrain::Profile;
using zemlan::terrain::ProfileRequest;
using zemlan::terrain::Verdict;

namespace {

constexpr int kPosts = 1201;  // a tile of 3 arc seconds
constexpr double kKmPerDegree = zemlan::kSphereRadiusKm * kDegree;

// A folder of its own for each test, removed at its end.
class TileFolder {
 public:
  TileFolder() : path_(std::filesystem::temp_directory_path() / ("zemlan-terrain-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  TileFolder(const TileFolder&) = delete;
  TileFolder& operator=(const TileFolder&) = delete;
  ~TileFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

  // An SRTM tile of 3 arc seconds: every post `ground` metres, the rows from
  // `firstRidgeRow` on for `ridgeRows` rows (row 0 is the north edge) at
  // `ridge` metres, and `voids` posts at the start of row 600 void.
  void WriteTile(const std::string& name, std::int16_t ground, int firstRidgeRow = 0, int ridgeRows = 0,
                 std::int16_t ridge = 0, int voids = 0) const {
    WritePosts(name, kPosts, [&](int row, int column) -> std::int16_t {
      if (row == 600 && column < voids) return -32768;
      return row >= firstRidgeRow && row < firstRidgeRow + ridgeRows ? ridge : ground;
    });
  }
  // An SRTM tile of `posts` × `posts` heights, north-west first.
  template <typename HeightAt>
  void WritePosts(const std::string& name, int posts, HeightAt heightAt) const {
    std::vector<char> bytes(static_cast<std::size_t>(posts) * static_cast<std::size_t>(posts) * 2);
    for (int row = 0; row < posts; ++row) {
      for (int column = 0; column < posts; ++column) {
        const std::int16_t height = heightAt(row, column);
        const auto at =
            (static_cast<std::size_t>(row) * static_cast<std::size_t>(posts) + static_cast<std::size_t>(column)) * 2;
        bytes[at] = static_cast<char>(static_cast<std::uint16_t>(height) >> 8);
        bytes[at + 1] = static_cast<char>(height & 0xff);
      }
    }
    std::ofstream(path_ / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteText(const std::string& name, const std::string& text) const { std::ofstream(path_ / name) << text; }

 private:
  std::filesystem::path path_;
};

SpherePoint At(double latitude, double longitude) { return {latitude * kDegree, longitude * kDegree}; }

// A path of 20 km due north at 6.5° E from 49.2° N, antennas 50 m over flat
// ground of 100 m: the line of sight stands at 150 m all the way.
ProfileRequest NorthPath(double frequencyMHz) {
  return {At(49.2, 6.5), At(49.2 + 20 / kKmPerDegree, 6.5), 50, 50, frequencyMHz, 4.0 / 3};
}

// Three rows at the ridge's height about 5 km north of 49.2° N.
constexpr int kRidgeRow = 905;
double RidgeKm() { return (50 - (kRidgeRow + 1) / 1200.0 - 49.2) * kKmPerDegree; }

}  // namespace

struct RidgeCase {
  std::int16_t ridge;
  Verdict verdict;
};

void PrintTo(const RidgeCase& c, std::ostream* os) { *os << "ridge " << c.ridge << " m"; }

class RidgeTable : public testing::TestWithParam<RidgeCase> {};

// At 1296 MHz and 5 km of 20 the first zone's radius is 29.5 m and the
// bulge 4.4 m: the ridge leaves 60 % of the zone free up to 127.9 m and the
// line of sight up to 145.6 m.
TEST_P(RidgeTable, JudgesThePathByTheRidgeAndPointsAtIt) {
  const RidgeCase& c = GetParam();
  TileFolder folder;
  folder.WriteTile("N49E006.hgt", 100, kRidgeRow, 3, c.ridge);
  ElevationFolder tiles(folder.path());
  const Profile profile = MakeProfile(NorthPath(1296), tiles);
  EXPECT_EQ(profile.verdict, c.verdict);
  EXPECT_TRUE(profile.Complete());
  EXPECT_NEAR(profile.distanceKm, 20, 1e-9);
  // Samples at the nearer posts' spacing: 3″ of longitude at the path's north end.
  EXPECT_NEAR(profile.samples[1].km * 1000, 3 * kKmPerDegree / 3.6 * std::cos((49.2 + 20 / kKmPerDegree) * kDegree), 1);
  ASSERT_TRUE(profile.worst);
  EXPECT_NEAR(profile.worst->km, RidgeKm(), 0.1);
  EXPECT_DOUBLE_EQ(profile.worst->ground, c.ridge);
  EXPECT_NEAR(profile.worst->aboveLine, c.ridge + 4.45 - 150, 0.1);
  // The map's stretch: the ridge's top, about 185 m long, where it blocks the line.
  const auto stretches = zemlan::terrain::BlockedStretches(profile);
  ASSERT_EQ(stretches.size(), c.verdict == Verdict::Blocked ? 1u : 0u);
  if (stretches.empty()) return;
  for (const SpherePoint& point : stretches[0]) {
    EXPECT_NEAR((point.latitude / kDegree - 49.2) * kKmPerDegree, RidgeKm(), 0.15);
    EXPECT_NEAR(point.longitude / kDegree, 6.5, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, RidgeTable,
                         testing::Values(RidgeCase{120, Verdict::Clear}, RidgeCase{135, Verdict::Grazing},
                                         RidgeCase{144, Verdict::Grazing}, RidgeCase{147, Verdict::Blocked},
                                         RidgeCase{170, Verdict::Blocked}));

TEST(Profile, GivesTheFresnelRadiusAndTheBulgeAtMidPathWithoutData) {
  TileFolder folder;
  ElevationFolder tiles(folder.path());
  ProfileRequest request = NorthPath(144);
  request.other = At(49.2 + 100 / kKmPerDegree, 6.5);
  const Profile profile = MakeProfile(request, tiles);
  const auto& middle = profile.samples[profile.samples.size() / 2];
  EXPECT_NEAR(middle.km, 50, 0.05);
  EXPECT_NEAR(middle.fresnel, 228, 0.5);
  EXPECT_NEAR(middle.bulge, 50000.0 * 50000 / (2 * 4.0 / 3 * zemlan::kSphereRadiusKm * 1000), 0.5);
  EXPECT_EQ(profile.verdict, Verdict::Unknown);
  EXPECT_FALSE(middle.ground);
  EXPECT_EQ(profile.unknownSamples, profile.samples.size());
  EXPECT_EQ(profile.missingTiles, (std::vector<std::string>{"N49E006.hgt", "N50E006.hgt"}));
  EXPECT_EQ(zemlan::terrain::MissingTilesLine(profile), "chybí výšková data: N49E006.hgt, N50E006.hgt");
  EXPECT_EQ(zemlan::terrain::MissingTilesLine(profile, 1), "chybí výšková data: N49E006.hgt … a dalších 1");
  EXPECT_FALSE(profile.ownElevation);
}

TEST(Profile, GivesTheElevationAndTheHorizonAngles) {
  TileFolder folder;
  folder.WriteTile("N49E006.hgt", 100, kRidgeRow, 3, 170);
  ElevationFolder tiles(folder.path());
  ProfileRequest request = NorthPath(144);
  request.ownAntennaMetres = 10;
  request.otherAntennaMetres = 110;
  const Profile profile = MakeProfile(request, tiles);
  const double effectiveRadius = 4.0 / 3 * zemlan::kSphereRadiusKm * 1000;
  // The line of sight rises 100 m over 20 km, against the earth's fall.
  ASSERT_TRUE(profile.ownElevation && profile.otherElevation);
  EXPECT_NEAR(*profile.ownElevation, std::atan(100 / 20000.0 - 20000 / (2 * effectiveRadius)) / kDegree, 1e-4);
  EXPECT_NEAR(*profile.otherElevation, std::atan(-100 / 20000.0 - 20000 / (2 * effectiveRadius)) / kDegree, 1e-4);
  // The own antenna at 110 m sees the ridge's near edge, 60 m higher, 4.9 km away.
  ASSERT_TRUE(profile.ownHorizon);
  EXPECT_NEAR(*profile.ownHorizon, std::atan(60 / 4908.0 - 4908 / (2 * effectiveRadius)) / kDegree, 0.015);
  // The other at 210 m sees the ridge, 40 m lower, 15.1 km away.
  ASSERT_TRUE(profile.otherHorizon);
  EXPECT_NEAR(*profile.otherHorizon, std::atan(-40 / 15096.0 - 15096 / (2 * effectiveRadius)) / kDegree, 0.005);
}

TEST(Profile, LeavesVoidsUnknownAndNamesTheMissingTileOnce) {
  TileFolder folder;
  folder.WriteTile("N49E006.hgt", 100, 0, 0, 0, 1201);
  ElevationFolder tiles(folder.path());
  ProfileRequest request = NorthPath(144);
  request.other = At(50.5, 6.5);
  const Profile profile = MakeProfile(request, tiles);
  EXPECT_FALSE(profile.Complete());
  EXPECT_EQ(profile.missingTiles, std::vector<std::string>{"N50E006.hgt"});
  std::size_t voids = 0;
  for (const auto& sample : profile.samples) {
    // A sample less than a post's spacing from a void has it among its four posts.
    if (std::abs(sample.latitude - 49.5) < 0.0008) {
      EXPECT_FALSE(sample.ground) << sample.latitude;
      ++voids;
    } else if (std::abs(sample.latitude - 49.5) > 0.00085 && sample.latitude < 49.99) {
      ASSERT_TRUE(sample.ground) << sample.latitude;
      EXPECT_DOUBLE_EQ(*sample.ground, 100);
    }
  }
  EXPECT_GE(voids, 1u);
  EXPECT_EQ(profile.verdict, Verdict::Unknown);  // the far end lies beyond the data
}

// Ground above the line blocks the path also beside a gap; a path free where
// the data are, but with a gap, is not called free.
TEST(Profile, CallsAPathWithAGapNeitherFreeNorGrazing) {
  TileFolder folder;
  folder.WriteTile("N49E006.hgt", 100, 0, 0, 0, 1201);  // the row at 49.5° void
  ElevationFolder tiles(folder.path());
  ProfileRequest request = NorthPath(144);
  request.own = At(49.45, 6.5);
  request.other = At(49.55, 6.5);
  const Profile free = MakeProfile(request, tiles);
  EXPECT_EQ(free.verdict, Verdict::Unknown);
  EXPECT_EQ(
      zemlan::terrain::VerdictLine(free, {"A", "B"})
          .find("trasu nelze posoudit: úseky trasy jsou bez výškových dat; kde data jsou, je nejmenší odstup přímé "
                "viditelnosti od terénu "),
      0u)
      << zemlan::terrain::VerdictLine(free, {"A", "B"});
  folder.WriteTile("N49E006.hgt", 100, 560, 3, 300, 1201);  // a ridge of 300 m at 49.53°
  tiles.Refresh();
  EXPECT_EQ(MakeProfile(request, tiles).verdict, Verdict::Blocked);
}

// 24 m over flat ground, both antennas on it: the ground between the ends
// touches the line, though no post lies between them.
TEST(Profile, JudgesAPathShorterThanThePostsByTheGroundBetweenItsEnds) {
  TileFolder folder;
  folder.WriteTile("N49E006.hgt", 100);
  ElevationFolder tiles(folder.path());
  ProfileRequest request{At(49.5, 6.5), At(49.5 + 0.024 / kKmPerDegree, 6.5), 0, 0, 1, 4.0 / 3};
  const Profile profile = MakeProfile(request, tiles);
  EXPECT_GE(profile.samples.size(), 3u);
  EXPECT_EQ(profile.verdict, Verdict::Blocked);
}

// Every sample's zone and bulge are numbers, down to 0 at both ends, on
// paths of every length and direction.
TEST(Profile, GivesNumbersForTheZoneAndTheBulgeToTheLastSample) {
  zemlan::terrain::NoHeights none;
  std::uint32_t seed = 1;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / (1 << 24);
  };
  for (int i = 0; i < 200; ++i) {
    ProfileRequest request = NorthPath(144);
    request.own = At(50 + next(), 14 + 2 * next());
    request.other = At(50 + next(), 14 + 2 * next());
    const Profile profile = MakeProfile(request, none);
    for (const auto& sample : profile.samples) {
      ASSERT_TRUE(std::isfinite(sample.fresnel) && sample.fresnel >= 0) << i << " at " << sample.km;
      ASSERT_TRUE(std::isfinite(sample.bulge) && sample.bulge >= 0) << i << " at " << sample.km;
    }
    EXPECT_EQ(profile.samples.back().fresnel, 0) << i;
    EXPECT_EQ(profile.samples.back().bulge, 0) << i;
  }
}

TEST(ElevationFolder, InterpolatesBetweenPostsAndAcrossTheTileEdge) {
  TileFolder folder;
  folder.WriteTile("N49E006.hgt", 100, 1200, 1, 400);  // the southern edge's row at 400 m
  folder.WriteTile("N48E006.hgt", 400);
  ElevationFolder tiles(folder.path());
  // Half way from the last row but one (100 m) to the edge (400 m).
  const HeightSource::Height between = tiles.At(49 + 0.5 / 1200, 6.3);
  ASSERT_EQ(between.coverage, HeightSource::Coverage::Covered);
  EXPECT_NEAR(between.metres, 250, 1e-6);
  EXPECT_NEAR(tiles.At(48.5, 6.3).metres, 400, 1e-9);
  EXPECT_EQ(tiles.At(49.5, 7.5).coverage, HeightSource::Coverage::NoTile);
  // The nearer posts: 3″ of longitude, narrower than 3″ of latitude.
  EXPECT_NEAR(*tiles.PostSpacing(49.5, 6.5), std::cos(49.5 * kDegree) / 1200, 1e-12);
}

TEST(ElevationFolder, PassesOverWhatIsNoTileAndSaysWhy) {
  TileFolder folder;
  folder.WriteText("N49E007.hgt", "no heights here\n");
  folder.WriteText("notes.txt", "about the tiles\n");
  folder.WriteTile("N49E006.hgt", 100);
  // Cut in the middle: no SRTM size.
  std::filesystem::copy_file(folder.path() / "N49E006.hgt", folder.path() / "N49E008.hgt");
  std::filesystem::resize_file(folder.path() / "N49E008.hgt", 1000000);
  // A FIFO would block whoever opens it.
  ASSERT_EQ(::mkfifo((folder.path() / "N49E009.hgt").c_str(), 0600), 0);
  folder.WriteText("N49E010.hgt.zip", "PK");
  ElevationFolder tiles(folder.path());
  EXPECT_EQ(tiles.TileCount(), 1u);
  ASSERT_EQ(tiles.Problems().size(), 4u);
  EXPECT_EQ(tiles.Problems()[0].find("„N49E007.hgt“ není výškový model"), 0u) << tiles.Problems()[0];
  EXPECT_EQ(tiles.Problems()[1].find("„N49E008.hgt“ není výškový model"), 0u) << tiles.Problems()[1];
  EXPECT_EQ(tiles.Problems()[2], "„N49E009.hgt“ není obyčejný soubor");
  EXPECT_EQ(tiles.Problems()[3], "„N49E010.hgt.zip“ je zabalený: zip nejdřív rozbal");
}

// Tiles kept as downloads leave them (srtm/v3/europe/cz/N50/...) and behind
// links are read; a link back up is walked once; what is too deep is told.
TEST(ElevationFolder, WalksDeepFoldersAndLinksOnceAndTellsWhatItLeavesOut) {
  TileFolder folder;
  const std::filesystem::path outside = folder.path().string() + "-outside";
  std::filesystem::create_directories(outside);
  folder.WriteTile("../" + outside.filename().string() + "/N48E006.hgt", 200);
  std::filesystem::create_directory_symlink(outside, folder.path() / "linked");
  std::filesystem::create_directory_symlink(".", folder.path() / "loop");
  const std::filesystem::path deep = folder.path() / "srtm/v3/europe/cz/N49";
  std::filesystem::create_directories(deep);
  folder.WriteTile("srtm/v3/europe/cz/N49/N49E006.hgt", 100);
  std::filesystem::path tooDeep = folder.path();
  for (int level = 0; level < 17; ++level) tooDeep /= "d";
  std::filesystem::create_directories(tooDeep);
  ElevationFolder tiles(folder.path());
  EXPECT_NEAR(tiles.At(49.5, 6.5).metres, 100, 1e-9);
  EXPECT_NEAR(tiles.At(48.5, 6.5).metres, 200, 1e-9);
  EXPECT_EQ(tiles.TileCount(), 2u);
  const std::vector<std::string>& told = tiles.Problems();
  const auto said = [&told](const std::string& words) {
    return std::any_of(told.begin(), told.end(),
                       [&](const std::string& line) { return line.find(words) != line.npos; });
  };
  EXPECT_TRUE(said("„loop“ vede do složky, která už je prohledaná"));
  EXPECT_TRUE(said("„d/d/d/d/d/d/d/d/d/d/d/d/d/d/d/d/d“ leží hlouběji než 16 složek: neprohledává se"));
  EXPECT_EQ(told.size(), 2u);
  std::filesystem::remove_all(outside);
}

TEST(ElevationFolder, ReadsTheFolderAgainOnlyWhenItChanged) {
  TileFolder folder;
  ElevationFolder tiles(folder.path());
  EXPECT_EQ(tiles.At(49.5, 6.5).coverage, HeightSource::Coverage::NoTile);
  folder.WriteTile("N49E006.hgt", 321);
  // The folder's time moves on with the new entry.
  std::filesystem::last_write_time(folder.path(),
                                   std::filesystem::file_time_type::clock::now() + std::chrono::seconds(2));
  tiles.Refresh();
  EXPECT_NEAR(tiles.At(49.5, 6.5).metres, 321, 1e-9);
  std::filesystem::remove(folder.path() / "N49E006.hgt");
  std::filesystem::last_write_time(folder.path(),
                                   std::filesystem::file_time_type::clock::now() + std::chrono::seconds(4));
  tiles.Refresh();
  EXPECT_EQ(tiles.At(49.5, 6.5).coverage, HeightSource::Coverage::NoTile);
}

// A download writes its file in place: a look at the folder in the middle
// passes over a file cut short, which the next look must read once it is whole.
TEST(ElevationFolder, ReadsAFilePassedOverAgainOnceItIsWrittenInPlace) {
  TileFolder folder;
  folder.WriteText("N49E006.hgt", "the first bytes");
  ElevationFolder tiles(folder.path());
  ASSERT_EQ(tiles.Problems().size(), 1u);
  tiles.Refresh();  // unchanged: the same reason again
  ASSERT_EQ(tiles.Problems().size(), 1u);
  EXPECT_EQ(tiles.Problems()[0].find("„N49E006.hgt“ není výškový model"), 0u) << tiles.Problems()[0];
  folder.WriteTile("N49E006.hgt", 321);
  tiles.Refresh();
  EXPECT_NEAR(tiles.At(49.5, 6.5).metres, 321, 1e-9);
  EXPECT_TRUE(tiles.Problems().empty());
}

// A look given up at any point leaves nothing half done for the next one: the
// walk through the folder is asked first, then each file in turn.
TEST(ElevationFolder, AnAbandonedLookIsDoneWholeByTheNext) {
  TileFolder folder;
  folder.WriteText("N49E005.hgt", "no heights");
  folder.WriteTile("N49E006.hgt", 321);
  folder.WriteText("N49E007.hgt", "no heights");
  for (const int givenUpAt : {0, 1, 2, 3}) {
    int asked = 0;
    bool stillWanted = false;
    ElevationFolder tiles(folder.path(), [&] { return !stillWanted && asked++ == givenUpAt; });
    EXPECT_TRUE(tiles.Abandoned()) << givenUpAt;
    stillWanted = true;
    tiles.Refresh();
    EXPECT_FALSE(tiles.Abandoned()) << givenUpAt;
    EXPECT_NEAR(tiles.At(49.5, 6.5).metres, 321, 1e-9) << givenUpAt;
    EXPECT_EQ(tiles.TileCount(), 1u) << givenUpAt;
    EXPECT_EQ(tiles.Problems().size(), 2u) << givenUpAt;
  }
}

TEST(ElevationFolder, NeverGivesTheHeightsOfATileWrittenOverSinceItWasIndexed) {
  TileFolder folder;
  folder.WriteTile("N49E006.hgt", 100);
  folder.WriteTile("N49E007.hgt", 100);
  ElevationFolder tiles(folder.path());
  EXPECT_NEAR(tiles.At(49.5, 6.5).metres, 100, 1e-9);  // opened
  // Written over in place, of the same size, the folder's entries untouched.
  folder.WriteTile("N49E006.hgt", 200);
  folder.WriteTile("N49E007.hgt", 300);
  // The one not opened yet is found changed when it is opened, and passed over.
  EXPECT_EQ(tiles.At(49.5, 7.5).coverage, HeightSource::Coverage::NoTile);
  ASSERT_EQ(tiles.Problems().size(), 1u);
  EXPECT_EQ(tiles.Problems()[0], "„N49E007.hgt“ se od načtení složky změnil; příště se načte znovu");
  // The next look reads both again, the open one too.
  tiles.Refresh();
  EXPECT_NEAR(tiles.At(49.5, 6.5).metres, 200, 1e-9);
  EXPECT_NEAR(tiles.At(49.5, 7.5).metres, 300, 1e-9);
  EXPECT_TRUE(tiles.Problems().empty());
}

// A 1″ tile with a void over its northern half: there the 3″ tile of the
// same ground gives the height, elsewhere the finer one.
TEST(ElevationFolder, TakesTheCoarserTileWhereTheFinerHasAVoid) {
  TileFolder folder;
  std::filesystem::create_directories(folder.path() / "fine");
  folder.WritePosts("fine/N49E006.hgt", 3601, [](int row, int) -> std::int16_t { return row < 1800 ? -32768 : 100; });
  folder.WriteTile("N49E006.hgt", 200);
  ElevationFolder tiles(folder.path());
  EXPECT_NEAR(tiles.At(49.25, 6.5).metres, 100, 1e-9);
  EXPECT_NEAR(tiles.At(49.75, 6.5).metres, 200, 1e-9);
  EXPECT_NEAR(*tiles.PostSpacing(49.75, 6.5), std::cos(49.75 * kDegree) / 3600, 1e-12);
  EXPECT_TRUE(tiles.Problems().empty());
}

// By path, folder by folder: "a/" comes before "a-b/", though '-' comes before '/'.
TEST(ElevationFolder, KeepsOneOfTilesOfTheSameGroundByPathAndNamesTheOther) {
  TileFolder folder;
  std::filesystem::create_directories(folder.path() / "a-b");
  std::filesystem::create_directories(folder.path() / "a");
  folder.WriteTile("a-b/N49E006.hgt", 200);
  folder.WriteTile("a/N49E006.hgt", 100);
  ElevationFolder tiles(folder.path());
  EXPECT_EQ(tiles.TileCount(), 1u);
  EXPECT_NEAR(tiles.At(49.5, 6.5).metres, 100, 1e-9);
  ASSERT_EQ(tiles.Problems().size(), 1u);
  EXPECT_EQ(tiles.Problems()[0],
            "„a-b/N49E006.hgt“: stejné území jako „a/N49E006.hgt“, které platí (jemnější rozlišení, při stejném první "
            "podle cesty)");
}

TEST(VerdictLine, SaysTheGroundTouchesTheLineWhereItStandsAboveByLessThanAMetre) {
  Profile profile;
  profile.verdict = Verdict::Blocked;
  for (const auto& [above, words] : std::vector<std::pair<double, std::string>>{
           {0.3, "se dotýká přímé viditelnosti"}, {0.6, "převyšuje přímou viditelnost o 1 m"}}) {
    profile.worst = zemlan::terrain::Obstacle{12.3, 400, above, -1};
    EXPECT_EQ(zemlan::terrain::VerdictLine(profile, {"JN39GE", "JN39GM"}),
              "trasa je zakrytá: ve 12,3 km od JN39GE terén 400 m n. m. " + words);
  }
}

TEST(TileName, NamesTheSouthWestCorner) {
  EXPECT_EQ(zemlan::terrain::TileName(49.5, 7.2), "N49E007.hgt");
  EXPECT_EQ(zemlan::terrain::TileName(-0.5, -0.5), "S01W001.hgt");
  EXPECT_EQ(zemlan::terrain::TileName(0, 179.9), "N00E179.hgt");
  EXPECT_EQ(zemlan::terrain::TileName(10, -180), "N10W180.hgt");
}

TEST(RequestProblem, RefusesWhatCannotBeDrawn) {
  ProfileRequest request = NorthPath(144);
  EXPECT_FALSE(zemlan::terrain::RequestProblem(request));
  for (const auto& change : std::vector<void (*)(ProfileRequest&)>{
           [](ProfileRequest& r) { r.ownAntennaMetres = -1; }, [](ProfileRequest& r) { r.otherAntennaMetres = NAN; },
           [](ProfileRequest& r) { r.frequencyMHz = 0; }, [](ProfileRequest& r) { r.k = INFINITY; },
           [](ProfileRequest& r) { r.other = r.own; },
           [](ProfileRequest& r) {
             r.other = {-r.own.latitude, r.own.longitude + std::numbers::pi};
           }}) {
    ProfileRequest wrong = request;
    change(wrong);
    EXPECT_TRUE(zemlan::terrain::RequestProblem(wrong));
  }
}

namespace {

TEST(ProfileText, NamesTheFirstFilesPassedOverAndCountsTheOthers) {
  using zemlan::terrain::SkippedLines;
  using Lines = std::vector<std::string>;
  const Lines problems{"„a.hgt“ nelze číst", "„b.hgt“ nelze číst", "„c.hgt“ nelze číst"};
  EXPECT_EQ(SkippedLines(problems, 3), (Lines{"přeskočeno: „a.hgt“ nelze číst", "přeskočeno: „b.hgt“ nelze číst",
                                              "přeskočeno: „c.hgt“ nelze číst"}));
  EXPECT_EQ(SkippedLines(problems, 2),
            (Lines{"přeskočeno: „a.hgt“ nelze číst", "přeskočeno: „b.hgt“ nelze číst", "přeskočen další 1 soubor"}));
  EXPECT_EQ(SkippedLines(Lines(1003, "x"), 0), Lines{"přeskočeno dalších 1 003 souborů"});
  EXPECT_TRUE(SkippedLines({}, 0).empty());
}

}  // namespace
