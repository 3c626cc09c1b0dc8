// The map's projection against the locator engine, the world's data, and the
// drawing sampled pixel by pixel.
#include "map_layer.h"
#include "map_painter.h"
#include "map_scene.h"
#include "projection.h"
#include "world_map.h"
#include "zoom.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace zemlan::map {
namespace {

// Radians in one degree. SpherePoint holds radians, while courses and the places named in the
// tests are written in degrees.
constexpr double kDegree = std::numbers::pi / 180;

// The arguments of atan2 are swapped from the usual y, x, so the angle runs clockwise from north.
// Due west, east = -1 and north = 0, gives -90, which becomes 270.
double CourseOnMap(PlanePoint point) {
  const double degrees = std::atan2(point.east, point.north) / kDegree;
  return degrees < 0 ? degrees + 360 : degrees;
}

// Dereferences the result unchecked, so pass only locators that the engine can resolve.
SpherePoint Centre(const char* locator) { return *LocatorCentre(locator); }

TEST(Projection, PlacesEveryPairAtTheEnginesDistanceAndCourse) {
  struct Pair {
    const char* own;
    const char* other;
  };
  // Near and far, across the 180th meridian, close to the antipode, and
  // from a locator that lies beyond the north pole.
  const Pair pairs[] = {{"JO70GQ", "JN89PR"}, {"JO70GQ", "JO70GR"}, {"JO70GQ", "QF56OD"}, {"JO70GQ", "FN20XR"},
                        {"RR73TT", "AR09AA"}, {"QF56OD", "JO70GQ"}, {"JO70GQ", "QE29AT"}, {"AS05KL", "JO70GQ"},
                        {"IJ00AA", "JJ00AA"}, {"KP20LE", "BL11BH"}};
  for (const Pair& pair : pairs) {
    const Projection projection(Centre(pair.own));
    const PlanePoint point = projection.Forward(Centre(pair.other));
    const double km = std::hypot(point.east, point.north);
    EXPECT_NEAR(km, LocatorDistance(pair.own, pair.other), 0.5) << pair.own << " " << pair.other;
    // A pair without a bearing is still checked for distance, just not for course.
    if (const std::optional<std::int32_t> course = LocatorBearing(pair.own, pair.other)) {
      // A course of 359.7 rounds to 360, and the modulo turns it into 0.
      EXPECT_EQ(static_cast<int>(std::lround(CourseOnMap(point))) % 360, *course) << pair.own << " " << pair.other;
    }
  }
  // The loop only compares two calculations with each other. These fixed numbers would also catch
  // an error that both of them shared.
  const PlanePoint prague = Projection(Centre("JO70GQ")).Forward(Centre("JN89PR"));
  EXPECT_EQ(std::lround(std::hypot(prague.east, prague.north)), 223);
  EXPECT_EQ(std::lround(CourseOnMap(prague)), 118);
}

TEST(Projection, PutsTheCentreInTheMiddleAndTheAntipodeOnTheRim) {
  const SpherePoint centre = Centre("JO70GQ");
  const Projection projection(centre);
  const PlanePoint middle = projection.Forward(centre);
  EXPECT_NEAR(middle.east, 0, 1e-9);
  EXPECT_NEAR(middle.north, 0, 1e-9);
  // The longitude is left unwrapped, here about 194.5°, so Forward has to accept values past 180°.
  const SpherePoint antipode{-centre.latitude, centre.longitude + std::numbers::pi};
  const PlanePoint rim = projection.Forward(antipode);
  EXPECT_NEAR(std::hypot(rim.east, rim.north), kRimKm, 1e-6);
  // Next to the antipode every direction is the rim.
  for (const double step : {-1e-4, 1e-4}) {
    // A step of 1e-4 radians is about 0.64 km on the ground, so these points lie less than 1 km
    // short of the rim, within the tolerance of 2 km.
    const PlanePoint near = projection.Forward(SpherePoint{antipode.latitude + step, antipode.longitude - step});
    EXPECT_NEAR(std::hypot(near.east, near.north), kRimKm, 2);
  }
  EXPECT_FALSE(projection.Inverse({0, kRimKm + 1}));

  const MapFrame frame(projection, QRectF(0, 0, 1000, 800), 500);
  // QPointF compares approximately, so the tiny remainder that middle may carry does not fail
  // this.
  EXPECT_EQ(frame.ToPixel(middle), QPointF(500, 400));
  // The eastward part of 223 km on course 118.4° is about 196 km. Scaled to pixels, it must match
  // the horizontal offset from the centre at x = 500.
  EXPECT_NEAR(frame.ToPixel(projection.Forward(Centre("JN89PR"))).x() - 500,
              std::sin(118.4 * kDegree) * 223 * frame.PixelsPerKm(), 3);
}

TEST(Projection, TakesEachPointBackFromItsImage) {
  const Projection projection(Centre("JO70GQ"));
  // Radians. The fourth point lies close to the antipode of JO70GQ and the last one close to
  // JO70GQ itself, the two places where the direction is hardest to recover.
  for (const SpherePoint point : {SpherePoint{0.3, 0.1}, SpherePoint{-1.2, 3.0}, SpherePoint{1.5, -2.9},
                                  SpherePoint{-0.87, -2.89}, SpherePoint{0.88, 0.25}}) {
    const std::optional<SpherePoint> back = projection.Inverse(projection.Forward(point));
    ASSERT_TRUE(back);
    // Compared as vectors because longitudes a full turn apart name the same place, and near a
    // pole a large difference in longitude is a short distance.
    const UnitVector a = ToUnitVector(point);
    const UnitVector b = ToUnitVector(*back);
    EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y, a.z - b.z) * kSphereRadiusKm, 0, 1e-6);
  }
  for (const PlanePoint plane : {PlanePoint{0, 0}, PlanePoint{123.4, -56.7}, PlanePoint{-15000, 9000}}) {
    // Inverse is dereferenced unchecked, so each plane point must lie inside the rim. The farthest
    // here is about 17,500 km out.
    const PlanePoint again = projection.Forward(*projection.Inverse(plane));
    EXPECT_NEAR(again.east, plane.east, 1e-6);
    EXPECT_NEAR(again.north, plane.north, 1e-6);
  }
}

// A file of one coastline across the 180th meridian and along it (the data's
// cut), in the format that scripts/make-map-data.py writes.
QByteArray OneLineAcrossTheAntimeridian() {
  QByteArray bytes("ZMAP\x01\x02", 6);
  // Writes seven bits per byte, lowest first, and sets the high bit while more follow: 300 becomes
  // AC 02. The do loop makes zero still write one byte.
  const auto varint = [&](std::uint64_t value) {
    do {
      bytes.append(static_cast<char>((value & 0x7F) | (value > 0x7F ? 0x80 : 0)));
      value >>= 7;
    } while (value);
  };
  // Folds the sign into the lowest bit so that small negative steps stay short: 0, -1, 1, -2
  // become 0, 1, 2, 3.
  const auto zigzag = [&](std::int64_t value) {
    varint(value < 0 ? (~static_cast<std::uint64_t>(value) << 1) | 1 : static_cast<std::uint64_t>(value) << 1);
  };
  // Both levels get the same line. x and y start again from zero in each, so neither level depends
  // on the other.
  for (const int detail : {110, 50}) {
    varint(static_cast<std::uint64_t>(detail));
    varint(1);  // one line
    bytes.append('\0');
    // Longitude, then latitude, in thousandths of a degree. The first step crosses the meridian;
    // the last runs from 66° to 67° along it, with the longitude changing sign though the place
    // does not.
    const std::int64_t points[][2] = {{179500, 65000}, {-179500, 65200}, {-180000, 66000}, {180000, 67000}};
    varint(4);
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (const auto& point : points) {
      // Each point is stored as the difference from the one before, and the first as the
      // difference from 0, 0. The first crossing is therefore written as -359000, not as a step of
      // 1°.
      zigzag(point[0] - x);
      zigzag(point[1] - y);
      x = point[0];
      y = point[1];
    }
    varint(0);  // no land
  }
  return bytes;
}

TEST(WorldMap, StepsAcrossTheAntimeridianShortAndHidesTheCut) {
  const std::optional<WorldMap> world = ReadWorldMap(OneLineAcrossTheAntimeridian());
  ASSERT_TRUE(world);
  const WorldLevel& level = world->fine;
  // 1° across the meridian stays one step; the cut along it is split into degree steps and hidden.
  ASSERT_EQ(level.points.size(), 4u);
  // Each entry speaks of the step that arrives at its point. The first point has no such step and
  // is marked 1, the two real steps are 0, and the cut is 1.
  EXPECT_EQ(level.hiddenStep, (std::vector<std::uint8_t>{1, 0, 0, 1}));
  const Projection projection(Centre("JO70GQ"));
  const PlanePoint a = projection.Forward(level.points[0]);
  const PlanePoint b = projection.Forward(level.points[1]);
  // The points are about 52 km apart on the ground. The projection stretches that somewhat at this
  // distance from the centre, but not to 100 km.
  EXPECT_LT(std::hypot(b.east - a.east, b.north - a.north), 100);
  EXPECT_FALSE(LeapsAcross(a, b));
  // Near the antipode two neighbours land on opposite sides of the rim.
  EXPECT_TRUE(LeapsAcross({0, kRimKm - 10}, {0, -kRimKm + 10}));

  QByteArray broken = OneLineAcrossTheAntimeridian();
  // Removes the land count and the two bytes of the last point's latitude step, so the data ends
  // in the middle of a line.
  broken.chop(3);
  EXPECT_FALSE(ReadWorldMap(broken));
  // Eleven bytes that all announce a further one: a 64-bit number needs at most ten, so the reader
  // must give up instead of shifting on.
  EXPECT_FALSE(ReadWorldMap(QByteArray("ZMAP\x01\x02\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff", 17)));
}

TEST(WorldMap, BuiltInDataHasBothLevels) {
  const WorldMap& world = BuiltInWorldMap();
  EXPECT_GT(world.coarse.land.size(), 100u);
  EXPECT_GT(world.fine.points.size(), world.coarse.points.size() * 4);
  // Comparing addresses shows that ForRadius hands out the stored level itself. The switch to the
  // coarse level happens at exactly 3000 km.
  EXPECT_EQ(&world.ForRadius(2999), &world.fine);
  EXPECT_EQ(&world.ForRadius(3000), &world.coarse);
}

QImage Render(const Projection& projection, double radiusKm, const MapScene* scene = nullptr) {
  QImage image(1000, 1000, QImage::Format_RGB32);
  QPainter painter(&image);
  const MapFrame frame(projection, QRectF(image.rect()), radiusKm);
  const MapStack stack({scene ? *scene : MapScene{}});
  std::vector<QRectF> labels;
  // Without a scene only the base layers are painted, so no station or path can cover the land and
  // sea being sampled.
  PaintLayers(painter, frame, stack, 0, scene ? stack.Layers().size() : stack.BaseCount(), labels);
  return image;
}

// The commonest colour round a place, so that a grid line or a label passing
// by does not decide.
QRgb PixelAt(const QImage& image, const MapFrame& frame, double latitude, double longitude) {
  // Takes degrees and converts them. The frame must have the same projection, area and radius as
  // the one that drew the image, or the wrong place is sampled.
  const QPoint at =
      frame.ToPixel(frame.projection().Forward(SpherePoint{latitude * kDegree, longitude * kDegree})).toPoint();
  std::map<QRgb, int> counts;
  for (int dy = -3; dy <= 3; ++dy) {
    // Counts a square of 7 by 7 pixels, so the place must lie at least 3 pixels inside the image.
    for (int dx = -3; dx <= 3; ++dx) ++counts[image.pixel(at + QPoint(dx, dy))];
  }
  // On a tie the first entry wins, which is the lowest colour value because the map is sorted by
  // colour.
  return std::max_element(counts.begin(), counts.end(), [](auto a, auto b) { return a.second < b.second; })->first;
}

TEST(Drawing, ColoursLandSeaAndTheOtherStation) {
  const MapScene scene = SceneOf({"JO70GQ", "JN89PR", {}});
  const Projection projection(Centre("JO70GQ"));
  const QImage image = Render(projection, 1000, &scene);
  // Repeats the frame that Render builds internally; a change to one must be made in the other.
  const MapFrame frame(projection, QRectF(image.rect()), 1000);
  EXPECT_EQ(PixelAt(image, frame, 50.08, 14.42), palette::kLand.rgb()) << "Prague";
  EXPECT_EQ(PixelAt(image, frame, 48.21, 16.37), palette::kLand.rgb()) << "Vienna";
  EXPECT_EQ(PixelAt(image, frame, 42.5, 15.0), palette::kSea.rgb()) << "the Adriatic";
  EXPECT_EQ(PixelAt(image, frame, 55.5, 3.5), palette::kSea.rgb()) << "the North Sea";
  const QPointF other = frame.ToPixel(projection.Forward(Centre("JN89PR")));
  // Samples the single pixel, since the majority colour of PixelAt could vote a small marker or a
  // thin line away.
  EXPECT_EQ(image.pixel(other.toPoint()), palette::kPath.rgb());
  // Half way the short path is drawn, and beyond the other station the long one.
  const QPointF middle = (other + frame.DiscCentre()) / 2;
  EXPECT_EQ(image.pixel(middle.toPoint()), palette::kPath.rgb());
}

TEST(Drawing, FillsLandThatHoldsTheAntipodeUpToTheRim) {
  // The antipode of this centre in the Pacific lies in the Sahara, at 22° N 10° E.
  const Projection projection(SpherePoint{-22 * kDegree, -170 * kDegree});
  const QImage image = Render(projection, kWorldRadiusKm);
  const MapFrame frame(projection, QRectF(image.rect()), kWorldRadiusKm);
  EXPECT_EQ(image.pixel(frame.DiscCentre().toPoint()), palette::kSea.rgb());
  // The four places lie about 700 km north, south, east and west of the antipode, so their images
  // fall close to the rim on different sides of the disc.
  for (const auto& [latitude, longitude] : {std::pair{28.3, 10.0}, {15.7, 10.0}, {22.0, 16.8}, {22.0, 3.2}}) {
    EXPECT_EQ(PixelAt(image, frame, latitude, longitude), palette::kLand.rgb()) << latitude << " " << longitude;
  }
  // The Atlantic west of Africa stays sea.
  EXPECT_EQ(PixelAt(image, frame, 20.0, -30.0), palette::kSea.rgb());
}

TEST(Scene, DescribesThePairAsTheMainWindowMeasuresIt) {
  // The own locator is given in lower case and must come out in capitals.
  EXPECT_EQ(Description(SceneOf({"jo70gq", "JN89PR", {}})),
            QStringLiteral("Mapa z JO70GQ: JN89PR, 223 km, azimut 118°"));
  // An incomplete other locator is left out of the text, while an incomplete own one, in the next
  // check, replaces the whole text.
  EXPECT_EQ(Description(SceneOf({"JO70GQ", "JN8", {}})), QStringLiteral("Mapa z JO70GQ"));
  EXPECT_EQ(Description(SceneOf({"JO70G", "JN89PR", {}})), QStringLiteral("Mapa: vlastní lokátor není úplný"));
  EXPECT_EQ(Readout(std::string("JO70GQ"), "JN89PR"), QStringLiteral("JN89PR   223 km   118°"));
  EXPECT_EQ(Readout(std::nullopt, "JN89PR"), QStringLiteral("JN89PR"));
  // The four-character locator is dropped, which leaves two references. A label is trimmed of
  // spaces, and an empty one falls back to the locator.
  const MapScene scene = SceneOf({"JO70GQ", "", {{"JN79", "OK1A"}, {"jo60aa", " OK2B "}, {"JO61AA", ""}}});
  ASSERT_EQ(scene.references.size(), 2u);
  EXPECT_EQ(scene.references[0].label, QStringLiteral("OK2B"));
  EXPECT_EQ(scene.references[1].label, QStringLiteral("JO61AA"));
}

TEST(Labels, StationLabelsNeverOverlapNorCoverTheOtherMarker) {
  struct Case {
    const char* other;
    double radiusKm;
  };
  // Near contacts in every direction, at the views an operator sees them in.
  const Case cases[] = {{"JO70JQ", 300}, {"JO70JQ", 50},   {"JO70GR", 50},   {"JO70GP", 50},
                        {"JO70FQ", 50},  {"JO70HR", 50},   {"JO70FP", 50},   {"JN89PR", 300},
                        {"JO70GQ", 50},  {"JO60XQ", 3000}, {"JO70JQ", 20004}};
  const Projection projection(Centre("JO70GQ"));
  // Serves only to supply the drawing area; each case builds its own view with a real radius.
  const MapFrame frame(projection, QRectF(0, 0, 1000, 1000), 0);
  for (const Case& c : cases) {
    const MapFrame view(projection, frame.Area(), c.radiusKm);
    const StationLabels labels = PlaceStationLabels(view, SceneOf({"JO70GQ", c.other, {}}));
    // Stops the test before the lines below dereference a label that was not placed.
    ASSERT_TRUE(labels.own && labels.other) << c.other << " " << c.radiusKm;
    EXPECT_FALSE(labels.own->intersects(*labels.other)) << c.other << " " << c.radiusKm;
    const QPointF other = view.ToPixel(projection.Forward(Centre(c.other)));
    EXPECT_FALSE(labels.own->contains(other)) << c.other << " " << c.radiusKm;
    EXPECT_FALSE(labels.other->contains(view.DiscCentre())) << c.other << " " << c.radiusKm;
    EXPECT_TRUE(view.Area().contains(*labels.other)) << c.other << " " << c.radiusKm;
  }
}

TEST(Labels, GridNamesStandClearOfTheRingLabels) {
  // Counts the grid names over all 27 views, because the overlap check would also pass if no names
  // were placed at all.
  std::size_t named = 0;
  for (const char* centre : {"JO70GQ", "KP20LE", "FN20XR"}) {
    for (const double radiusKm : {50.0, 70.0, 150.0, 300.0, 700.0, 1000.0, 3000.0, 7000.0, kWorldRadiusKm}) {
      const MapFrame frame(Projection(Centre(centre)), QRectF(0, 0, 1000, 1000), radiusKm);
      const std::vector<PlacedText> grid = GridLabels(frame);
      const std::vector<PlacedText> rings = RingLabels(frame);
      named += grid.size();
      for (const PlacedText& ring : rings) {
        for (const PlacedText& cell : grid) {
          EXPECT_FALSE(ring.rect.intersects(cell.rect))
              << centre << " " << radiusKm << ": " << ring.text.toStdString() << " " << cell.text.toStdString();
        }
      }
    }
  }
  EXPECT_GT(named, 500u);
}

// A map the size of the window's at the 1000 km view names its squares in
// the north as in the south, where their cells are narrower on the screen.
TEST(Labels, AWindowSizedMapNamesTheSquaresNorthAndSouth) {
  const MapFrame frame(Projection(Centre("JO70GQ")), QRectF(0, 0, 700, 700), 1000, 36);  // room for a log's sector bars
  std::size_t north = 0;
  std::size_t south = 0;
  for (const PlacedText& cell : GridLabels(frame)) {
    // Pixel y grows downwards, so a smaller y than the centre's is north. The conditional picks
    // the counter that is incremented.
    ++(cell.rect.center().y() < frame.DiscCentre().y() ? north : south);
  }
  EXPECT_GT(south, 40u);
  EXPECT_GT(north, south / 2) << north << " " << south;
}

TEST(Zoom, TheFirstViewFollowsTheDistanceDownToTheClosestStep) {
  // Distance and expected radius in km. Anything up to 40 stays at the closest view of 50, and 900
  // gets 1500, which leaves the other station well inside the edge.
  const std::pair<double, double> cases[] = {
      {0, 50}, {18, 50}, {40, 50}, {54, 70}, {223, 300}, {900, 1500}, {19000, kWorldRadiusKm}};
  for (const auto& [km, radius] : cases) EXPECT_EQ(RadiusShowing(km), radius) << km;
}

TEST(Drawing, TheAntipodeHasNoPathAndItsRimIsMarked) {
  const SpherePoint own = Centre("JO70GQ");
  // The centre of JO70GQ mirrors exactly onto the centre of another small square, AD79GH, so the
  // pair is truly antipodal and not just close to it.
  const std::string antipode = *LocatorAt(-own.latitude / kDegree, own.longitude / kDegree + 180);
  const MapScene scene = SceneOf({"JO70GQ", antipode, {}});
  ASSERT_TRUE(scene.otherMeasure && scene.otherMeasure->Antipodal());
  EXPECT_EQ(Description(scene),
            QStringLiteral("Mapa z JO70GQ: %1, 20004 km, protinožec: všechny směry").arg(antipode.c_str()));
  const Projection projection(own);
  const QImage image = Render(projection, kWorldRadiusKm, &scene);
  const MapFrame frame(projection, QRectF(image.rect()), kWorldRadiusKm);
  for (const int course : {0, 45, 90, 135, 180, 225, 270, 315}) {
    // Turns a compass course into a screen direction: 0 points up as (0, -1) and 90 points right
    // as (1, 0).
    const QPointF direction(std::sin(course * kDegree), -std::cos(course * kDegree));
    const QPointF halfWay = frame.DiscCentre() + direction * (frame.DiscRadius() / 2);
    // Every direction leads to the antipode, so a path drawn in any of these eight would be an
    // arbitrary choice.
    EXPECT_NE(image.pixel(halfWay.toPoint()), palette::kPath.rgb()) << course;
    const QPointF rim = frame.DiscCentre() + direction * (frame.DiscRadius() - 1.5);
    const QRgb pixel = image.pixel(rim.toPoint());
    const QColor path = palette::kPath;
    // Adds up the differences of the three channels and allows 24 in all, so a rim pixel slightly
    // blended with its neighbours still counts as marked.
    EXPECT_LE(std::abs(qRed(pixel) - path.red()) + std::abs(qGreen(pixel) - path.green()) +
                  std::abs(qBlue(pixel) - path.blue()),
              24)
        << course;
  }
}

}  // namespace
}  // namespace zemlan::map

int main(int argc, char** argv) {
  // Must exist before any test runs, as painting text and measuring fonts need it. Qt takes its
  // own options from the command line first, then GoogleTest takes its own.
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
