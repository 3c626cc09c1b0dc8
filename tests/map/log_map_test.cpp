// A contest log over the map: what the layer holds for the fixture logs, the
// labels clear of each other, markers told apart without colour, and the
// pictures the command writes, sampled pixel by pixel and read as SVG.
#include "log_file.h"
#include "log_layer.h"
#include "log_painter.h"
#include "map_export.h"
#include "zoom.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <numbers>

namespace zemlan::map {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// The fixture logs read and checked by the IARU rule, as the command does.
class FixtureLogs {
 public:
  explicit FixtureLogs(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      std::string problem;
      std::optional<contest::OpenedLog> opened = contest::OpenLog(std::filesystem::path(ZEMLAN_MAP_LOGS) / name, name,
                                                                  std::pmr::get_default_resource(), problem);
      EXPECT_TRUE(opened) << problem;
      opened_.push_back(std::move(*opened));
      const contest::Log& log = opened_.back().log;
      results_.push_back(
          *contest::CheckFrom(log, contest::Rules::Iaru, log.ownLocator, std::pmr::get_default_resource(), problem));
      checked_.push_back({log, results_.back(), log.ownLocator, QString::fromUtf8(name)});
    }
  }
  LogLayer Layer() const { return BuildLogLayer(checked_, contest::Rules::Iaru); }

 private:
  std::deque<contest::OpenedLog> opened_;
  std::deque<contest::CheckResult> results_;
  std::vector<CheckedLog> checked_;
};

LogLayer BothBands() { return FixtureLogs{"jo70gq-2m.edi", "jo70gq-70cm.adi"}.Layer(); }

const LogContact& ContactOf(const LogLayer& layer, const std::string& call) {
  for (const LogContact& contact : layer.contacts) {
    if (contact.call == call) return contact;
  }
  throw std::runtime_error("no contact " + call);
}

// The frame of a picture: the map square of 1000 pixels with the bars' room.
MapFrame PictureFrame(const LogLayer& layer, double radiusKm) {
  return {Projection(layer.centre), QRectF(0, 0, 1000, 1000), radiusKm, kSectorBarRoom};
}

TEST(LogLayer, HoldsTheMarksSquaresOdxAndSectorsOfBothBands) {
  const LogLayer layer = BothBands();
  EXPECT_EQ(layer.own, "JO70GQ");
  // The bad locator has no place; the dupe is drawn, marked.
  EXPECT_EQ(layer.contacts.size(), 12u);
  EXPECT_EQ(layer.Count(contest::Mark::Ok), 10);
  EXPECT_EQ(layer.Count(contest::Mark::Differs), 1);
  EXPECT_EQ(layer.Count(contest::Mark::Duplicate), 1);
  EXPECT_EQ(layer.Count(contest::Mark::BadLocator), 1);
  EXPECT_EQ(ContactOf(layer, "OK2KZR").band, 0);
  EXPECT_EQ(ContactOf(layer, "S59DEM").band, 1);
  ASSERT_EQ(layer.bands.size(), 2u);
  EXPECT_EQ(layer.bands[0].name, QStringLiteral("144 MHz (jo70gq-2m.edi)"));
  EXPECT_EQ(layer.bands[1].name, QStringLiteral("70cm (jo70gq-70cm.adi)"));
  EXPECT_EQ(layer.score, 3173 + 861);
  // Only the squares of contacts that score, each once across the bands.
  const std::vector<std::string> squares{"JN54", "JN75", "JN76", "JN87", "JN88", "JN89", "JO31", "JO50", "JO80"};
  EXPECT_EQ(layer.bigSquares, squares);
  ASSERT_TRUE(layer.odx);
  EXPECT_EQ(layer.contacts[*layer.odx].call, "I4ZSQ");
  EXPECT_NEAR(layer.contacts[*layer.odx].km, 767.2, 0.1);
  std::int64_t contacts = 0;
  std::int64_t points = 0;
  for (const Sector& sector : layer.sectors) {
    contacts += sector.contacts;
    points += sector.points;
  }
  EXPECT_EQ(contacts, 11);  // neither the dupe nor the bad locator
  EXPECT_EQ(points, layer.score);
  EXPECT_EQ(layer.LargestSector(), 19);
  EXPECT_EQ(SectorText(layer, 19), QStringLiteral("190–200°: 1 spojení, 768 bodů"));
  // DL0GTH and SP6KBL were worked on both bands, each in its own sector.
  const int west = static_cast<int>(ContactOf(layer, "DL0GTH").course) / kSectorDegrees;
  EXPECT_EQ(layer.sectors[static_cast<std::size_t>(west)].contacts, 2);
  EXPECT_EQ(layer.sectors[static_cast<std::size_t>(west)].points, 2 * 194);
}

TEST(LogLayer, AnEmptyLogHasNothingToDrawAndNoLargestSector) {
  contest::Log log;
  log.ownLocator = "JO70GQ";
  const contest::CheckResult result = contest::CheckLog(log, contest::Rules::Iaru, log.ownLocator);
  const LogLayer layer =
      BuildLogLayer({{log, result, log.ownLocator, QStringLiteral("prazdny.edi")}}, contest::Rules::Iaru);
  EXPECT_TRUE(layer.contacts.empty());
  EXPECT_FALSE(layer.odx);
  EXPECT_FALSE(layer.LargestSector());
  EXPECT_EQ(layer.FarthestKm(), 0);
  EXPECT_EQ(layer.bands.size(), 1u);
}

TEST(LogLayer, PlacesSubsquaresAndBigSquaresAndNothingElse) {
  const auto expectAt = [](const char* locator, double latitude, double longitude) {
    const std::optional<SpherePoint> place = PlaceOf(locator);
    ASSERT_TRUE(place) << locator;
    EXPECT_NEAR(place->latitude / kDegree, latitude, 1e-5) << locator;
    EXPECT_NEAR(place->longitude / kDegree, longitude, 1e-5) << locator;
  };
  expectAt("JO70", 50.5, 15.0);
  expectAt("JO70GQ", 50.6875, 14.541666666666667);
  expectAt("JO70GQ12", 50.6875, 14.541666666666667);
  for (const char* nowhere : {"", "JO7", "JO70G", "ZZ00", "JO70YY", "70JOGQ"})
    EXPECT_FALSE(PlaceOf(nowhere)) << nowhere;
}

TEST(LogLayer, TellsAContactInWords) {
  const LogLayer layer = BothBands();
  EXPECT_EQ(ContactText(ContactOf(layer, "I4ZSQ")), QStringLiteral("I4ZSQ  JN54PD  767,2 km  16:03  v pořádku"));
  EXPECT_EQ(ContactText(ContactOf(layer, "OE3XUA")), QStringLiteral("OE3XUA  JN88EA  324,8 km  14:31  body se liší"));
  EXPECT_EQ(OdxText(ContactOf(layer, "I4ZSQ")), QStringLiteral("ODX I4ZSQ 767 km"));
}

// The ODX of the fixtures lies in the largest sector: the two labels meet
// there, at some zoom, unless they are kept apart. The own station's label
// turns away from the other station, here towards the ODX's opposite side.
TEST(LogLabels, StandClearOfEachOtherAndOfTheOwnStation) {
  const LogLayer layer = BothBands();
  const MapScene scenes[] = {SceneOf({"JO70GQ", "", {}}), SceneOf({"JO70GQ", "JN54PD", {}}),
                             SceneOf({"JO70GQ", "JO80KU", {}})};
  std::vector<double> radii{3000, 20004};
  for (double km = 770; km < 1400; km += 10) radii.push_back(km);
  for (const QSizeF size : {QSizeF(300, 300), QSizeF(640, 560), QSizeF(1000, 1000)}) {
    for (const double radiusKm : radii) {
      const MapFrame frame(Projection(layer.centre), QRectF(QPointF(), size), radiusKm, kSectorBarRoom);
      const LogLabels labels = PlaceLogLabels(frame, layer);
      const QString where = QStringLiteral("%1x%2 %3 km").arg(size.width()).arg(size.height()).arg(radiusKm);
      ASSERT_TRUE(labels.odx && labels.sector) << where.toStdString();
      EXPECT_FALSE(labels.odx->rect.intersects(labels.sector->rect)) << where.toStdString();
      EXPECT_TRUE(frame.Area().contains(labels.sector->rect)) << where.toStdString();
      for (const MapScene& scene : scenes) {
        const StationLabels stations = PlaceStationLabels(frame, scene, LabelRects(labels));
        EXPECT_FALSE(labels.odx->rect.intersects(*stations.own)) << where.toStdString();
        EXPECT_FALSE(labels.sector->rect.intersects(*stations.own)) << where.toStdString();
        // The pair's other station is the ODX itself: its label turns off the ODX's.
        if (stations.other && size.width() > 300) {
          EXPECT_FALSE(labels.odx->rect.intersects(*stations.other)) << where.toStdString();
          EXPECT_FALSE(stations.other->intersects(*stations.own)) << where.toStdString();
        }
      }
    }
  }
  // Beyond the view the ODX has no label; the sector keeps its own.
  const LogLabels close = PlaceLogLabels(PictureFrame(layer, 300), layer);
  EXPECT_FALSE(close.odx);
  EXPECT_TRUE(close.sector);
}

// The marker in black on white: its shape whatever its colour.
QImage Silhouette(std::size_t band, contest::Mark mark) {
  QImage image(24, 24, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (const MarkerPart& part : MarkerParts(QPointF(12, 12), band, mark)) {
    painter.setPen(part.stroke.isValid() ? QPen(Qt::black, part.strokeWidth) : QPen(Qt::NoPen));
    painter.setBrush(part.fill.isValid() && part.fill != Qt::white ? QBrush(Qt::black)
                     : part.fill.isValid()                         ? QBrush(Qt::white)
                                                                   : QBrush(Qt::NoBrush));
    painter.drawPath(part.path);
  }
  return image;
}

TEST(Markers, MarksAndBandsDifferInShapeWithoutTheirColours) {
  const contest::Mark drawn[] = {contest::Mark::Ok, contest::Mark::Differs, contest::Mark::Duplicate,
                                 contest::Mark::Outside};
  for (std::size_t a = 0; a < std::size(drawn); ++a) {
    EXPECT_NE(MarkColour(drawn[a]), MarkColour(drawn[(a + 1) % std::size(drawn)]));
    for (std::size_t b = a + 1; b < std::size(drawn); ++b) {
      EXPECT_NE(Silhouette(0, drawn[a]), Silhouette(0, drawn[b])) << a << " " << b;
    }
  }
  for (std::size_t a = 0; a < kMaxLogs; ++a) {
    for (std::size_t b = a + 1; b < kMaxLogs; ++b) {
      EXPECT_NE(Silhouette(a, contest::Mark::Ok), Silhouette(b, contest::Mark::Ok)) << a << " " << b;
    }
  }
}

TEST(Markers, ThePointerPicksTheNearestMarkerWithinReach) {
  const LogLayer layer = BothBands();
  const MapFrame frame = PictureFrame(layer, 960);
  const std::vector<PlacedMarker> markers = PlaceMarkers(frame, layer);
  EXPECT_EQ(markers.size(), 12u);
  const QPointF odx = frame.ToPixel(frame.projection().Forward(ContactOf(layer, "I4ZSQ").position));
  const std::optional<std::size_t> picked = ContactAt(markers, odx + QPointF(3, 2));
  ASSERT_TRUE(picked);
  EXPECT_EQ(layer.contacts[*picked].call, "I4ZSQ");
  EXPECT_FALSE(ContactAt(markers, odx + QPointF(12, 0)));
  // The dupe lies on the contact it repeats and is drawn over it: it is the one picked.
  const QPointF twice = frame.ToPixel(frame.projection().Forward(ContactOf(layer, "OK2KZR").position));
  EXPECT_EQ(layer.contacts[*ContactAt(markers, twice)].mark, contest::Mark::Duplicate);
}

// The commonest colour round a place, so that a grid line or a label passing
// by does not decide.
QColor CommonestAround(const QImage& image, QPointF pixel) {
  std::map<QRgb, int> counts;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) ++counts[image.pixel(pixel.toPoint() + QPoint(dx, dy))];
  }
  return QColor(
      std::max_element(counts.begin(), counts.end(), [](auto a, auto b) { return a.second < b.second; })->first);
}

bool Near(const QColor& a, const QColor& b, int tolerance = 6) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST(LogPicture, ShowsMarkersTheOdxLineAndTheShadedSquares) {
  const LogLayer layer = BothBands();
  MapScene scene;
  scene.own = layer.own;
  const double radiusKm = RadiusShowing(layer.FarthestKm());
  const QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("mapa.png"));
  ASSERT_FALSE(SavePicture(path, {layer.centre, radiusKm, scene, &layer}));
  const QImage image(path);
  ASSERT_EQ(image.width(), 1000);
  EXPECT_GT(image.height(), 1100);  // the log's lines below the pair's legend
  const MapFrame frame = PictureFrame(layer, radiusKm);
  const auto at = [&](double latitude, double longitude) {
    return frame.ToPixel(frame.projection().Forward(SpherePoint{latitude * kDegree, longitude * kDegree}));
  };
  const QPointF marker = frame.ToPixel(frame.projection().Forward(ContactOf(layer, "DL0GTH").position));
  EXPECT_EQ(image.pixelColor(marker.toPoint()), MarkColour(contest::Mark::Ok));
  const QPointF odx = frame.ToPixel(frame.projection().Forward(ContactOf(layer, "I4ZSQ").position));
  EXPECT_TRUE(Near(image.pixelColor(((odx + frame.DiscCentre()) / 2).toPoint()), QColor(0, 70, 120), 30));
  // JO31 was worked, JO41 beside it was not: land under a blue shade, and land.
  const QColor land(237, 228, 204);
  const double shade = 40 / 255.0;
  const QColor shaded(static_cast<int>(std::lround(land.red() * (1 - shade))),
                      static_cast<int>(std::lround(land.green() * (1 - shade) + 114 * shade)),
                      static_cast<int>(std::lround(land.blue() * (1 - shade) + 178 * shade)));
  EXPECT_TRUE(Near(CommonestAround(image, at(51.25, 6.5)), shaded))
      << CommonestAround(image, at(51.25, 6.5)).name().toStdString();
  EXPECT_EQ(CommonestAround(image, at(51.25, 8.5)), land);
}

TEST(LogPicture, EachSvgMarkerHasATitleAndLiesBeneathTheStations) {
  const LogLayer layer = BothBands();
  MapScene scene;
  scene.own = layer.own;
  const QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("mapa.svg"));
  ASSERT_FALSE(SavePicture(path, {layer.centre, 960, scene, &layer}));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader svg(&file);
  QStringList titles;
  bool inMarkers = false;
  bool ownLabelAfterMarkers = false;
  while (!svg.atEnd()) {
    svg.readNext();
    if (svg.isStartElement() && svg.attributes().value(QStringLiteral("id")) == QStringLiteral("spojeni")) {
      inMarkers = true;
    }
    if (inMarkers && svg.isStartElement() && svg.name() == QStringLiteral("title")) titles << svg.readElementText();
    // The own station's marker is drawn in its colour after the markers.
    if (inMarkers && svg.isStartElement() &&
        svg.attributes().value(QStringLiteral("fill")).compare(palette::kOwn.name(), Qt::CaseInsensitive) == 0) {
      ownLabelAfterMarkers = true;
    }
  }
  ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
  EXPECT_EQ(titles.size(), 12);
  EXPECT_TRUE(titles.contains(QStringLiteral("I4ZSQ  JN54PD  767,2 km  16:03  v pořádku")));
  EXPECT_TRUE(ownLabelAfterMarkers);
}

}  // namespace
}  // namespace zemlan::map
