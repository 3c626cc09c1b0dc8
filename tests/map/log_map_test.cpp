// A contest log over the map: what the layer holds for the fixture logs, the
// labels clear of each other, markers told apart without colour, and the
// pictures the command writes, sampled pixel by pixel and read as SVG.
#include "locator.h"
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

// The sectors of the own station's log, for comparing with logs added to it.
std::array<Sector, kSectors> SectorsOf(const LogLayer& layer) { return layer.sectors; }

bool SameSectors(const std::array<Sector, kSectors>& a, const std::array<Sector, kSectors>& b) {
  return std::equal(a.begin(), a.end(), b.begin(),
                    [](const Sector& x, const Sector& y) { return x.contacts == y.contacts && x.points == y.points; });
}

// TEST0 in KO85TS is 2,500 km from IO91WM, where its log was made, and
// 1,627 km from the centre JO70GQ.
TEST(LogLayer, LogsFromElsewhereMeasureFromWhereTheirContactsWereMade) {
  const LogLayer alone = FixtureLogs{"jo70gq-2m.edi"}.Layer();
  const LogLayer layer = FixtureLogs{"jo70gq-2m.edi", "io91wm-2m.edi"}.Layer();
  ASSERT_EQ(layer.places.size(), 2u);
  EXPECT_EQ(layer.places[0].locator, "JO70GQ");
  EXPECT_EQ(layer.places[1].locator, "IO91WM");
  ASSERT_TRUE(layer.odx);
  const LogContact& odx = layer.contacts[*layer.odx];
  EXPECT_EQ(odx.call, "TEST0");
  EXPECT_EQ(odx.place, 1);
  EXPECT_NEAR(odx.km, 2500, 1);
  EXPECT_NEAR(odx.course, 64, 1);
  // The view is chosen from the centre: KO85TS lies 1,627 km from it.
  EXPECT_NEAR(layer.FarthestKm(), 1627, 1);
  // The sectors from JO70GQ hold JO70GQ's log only.
  EXPECT_TRUE(SameSectors(layer.sectors, SectorsOf(alone)));
  EXPECT_EQ(PlacesText(layer), QStringLiteral("Deníky jsou z různých míst: JO70GQ, IO91WM; výseče jen ze spojení z "
                                              "JO70GQ, ODX měřeno z místa jeho spojení."));
  EXPECT_TRUE(PlacesText(alone).isEmpty());
}

TEST(LogLayer, ALogGivenTwiceIsToldAndCountedOnce) {
  const LogLayer once = FixtureLogs{"jo70gq-2m.edi"}.Layer();
  const LogLayer twice = FixtureLogs{"jo70gq-2m.edi", "jo70gq-70cm.adi", "jo70gq-2m.edi"}.Layer();
  EXPECT_EQ(twice.bands.size(), 2u);
  EXPECT_EQ(twice.contacts.size(), BothBands().contacts.size());
  EXPECT_EQ(twice.score, BothBands().score);
  EXPECT_EQ(twice.scoring, BothBands().scoring);
  EXPECT_EQ(twice.Count(contest::Mark::Ok), BothBands().Count(contest::Mark::Ok));
  EXPECT_EQ(RepeatedTexts(twice),
            QStringList{QStringLiteral("„jo70gq-2m.edi“ je týž deník jako „jo70gq-2m.edi“, započten jednou.")});
  EXPECT_TRUE(RepeatedTexts(once).isEmpty());
}

TEST(LogLayer, EachBandOfAMultiBandLogIsABandOfItsOwn) {
  const LogLayer layer = FixtureLogs{"multiband.adi"}.Layer();
  ASSERT_EQ(layer.bands.size(), 3u);
  EXPECT_EQ(layer.bands[0].name, QStringLiteral("2m (multiband.adi)"));
  EXPECT_EQ(layer.bands[1].name, QStringLiteral("70cm (multiband.adi)"));
  EXPECT_EQ(layer.bands[2].name, QStringLiteral("23cm (multiband.adi)"));
  EXPECT_EQ(layer.bands[0].totals.contacts, 2);
  EXPECT_FALSE(layer.bands[0].wholeLog);
  EXPECT_EQ(ContactOf(layer, "OE3XUA").band, 0);
  EXPECT_EQ(ContactOf(layer, "SP6KBL").band, 1);
  EXPECT_EQ(ContactOf(layer, "OK2KZR").band, 2);
  EXPECT_EQ(layer.bands[0].totals.points + layer.bands[1].totals.points + layer.bands[2].totals.points, layer.score);
}

// Every course from JO70GQ leads to ZL1ANT in AD79GH: it has no sector, and
// the world's view marks it at the rim's foot, where the projection puts the antipode.
TEST(LogLayer, AContactAtTheAntipodeHasNoSectorAndIsMarkedAtTheRim) {
  const LogLayer layer = FixtureLogs{"antipode.edi"}.Layer();
  const LogContact& antipode = ContactOf(layer, "ZL1ANT");
  EXPECT_TRUE(antipode.antipodal);
  EXPECT_FALSE(ContactOf(layer, "OK2KZR").antipodal);
  std::int32_t sectorContacts = 0;
  for (const Sector& sector : layer.sectors) sectorContacts += sector.contacts;
  EXPECT_EQ(sectorContacts, 2);
  EXPECT_EQ(ContactText(antipode),
            QStringLiteral("ZL1ANT  AD79GH  20016,0 km, protinožec: všechny směry  14:10  body se liší"));
  const MapFrame world = PictureFrame(layer, kWorldRadiusKm);
  const std::vector<PlacedMarker> markers = PlaceMarkers(world, layer);
  ASSERT_EQ(markers.size(), 3u);
  const auto atRim = std::find_if(markers.begin(), markers.end(),
                                  [&](const PlacedMarker& m) { return layer.contacts[m.contact].call == "ZL1ANT"; });
  ASSERT_NE(atRim, markers.end());
  EXPECT_EQ(atRim->at, world.DiscCentre() + QPointF(0, world.DiscRadius()));
  EXPECT_EQ(PlaceMarkers(PictureFrame(layer, 5000), layer).size(), 2u);
  const LogLabels labels = PlaceLogLabels(world, layer);
  ASSERT_TRUE(labels.odx);
  EXPECT_EQ(labels.odx->text, QStringLiteral("ODX ZL1ANT 20016 km, protinožec: všechny směry"));
  EXPECT_TRUE(world.Area().contains(labels.odx->rect));
}

// A log of one contact, from its own locator.
contest::Log OneContact(const std::string& own, const std::string& call, const std::string& locator) {
  contest::Log log;
  log.ownLocator = own;
  contest::Contact contact;
  contact.call = call;
  contact.locator = locator;
  log.contacts.push_back(contact);
  return log;
}

// RD98WL is the antipode of IO91WM, where its contact was made, not of the
// centre: it has no course and no sector, and a place on the map of its own.
TEST(LogLayer, TheAntipodeOfAnotherPlaceIsDrawnWhereItLies) {
  const contest::Log log = OneContact("IO91WM", "ZL9ANT", "RD98WL");
  const contest::CheckResult result = contest::CheckLog(log, contest::Rules::Iaru, log.ownLocator);
  const LogLayer layer = BuildLogLayer(
      {{log, result, "JO70GQ", QStringLiteral("jo70.edi")}, {log, result, log.ownLocator, QStringLiteral("io91.edi")}},
      contest::Rules::Iaru);
  ASSERT_EQ(layer.contacts.size(), 2u);
  EXPECT_FALSE(layer.contacts[0].antipodal);
  EXPECT_TRUE(layer.contacts[1].antipodal);
  EXPECT_EQ(layer.sectors[static_cast<std::size_t>(layer.contacts[0].course) / kSectorDegrees].contacts, 1);
  const MapFrame world = PictureFrame(layer, kWorldRadiusKm);
  const std::vector<PlacedMarker> markers = PlaceMarkers(world, layer);
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0].at, markers[1].at);
  EXPECT_NE(markers[1].at, world.DiscCentre() + QPointF(0, world.DiscRadius()));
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

bool LineCrosses(const QLineF& line, const QRectF& rect) {
  for (int step = 0; step <= 200; ++step) {
    if (rect.contains(line.pointAt(step / 200.0))) return true;
  }
  return false;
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
      EXPECT_TRUE(frame.Area().contains(labels.odx->rect)) << where.toStdString();
      if (size.width() > 300) {
        for (const PlacedText& ring : RingLabels(frame)) {
          EXPECT_FALSE(ring.rect.intersects(labels.sector->rect)) << where.toStdString();
        }
        const QPointF odx = frame.ToPixel(frame.projection().Forward(ContactOf(layer, "I4ZSQ").position));
        EXPECT_FALSE(LineCrosses(QLineF(frame.DiscCentre(), odx), labels.sector->rect)) << where.toStdString();
      }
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
  ASSERT_FALSE(SavePicture(path, {layer.centre, radiusKm, {scene, std::make_shared<const LogLayer>(layer)}}));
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

// The picture of the layer that the command writes, with the own station only.
QString Written(const LogLayer& layer, double radiusKm, const QTemporaryDir& dir, const char* ending) {
  MapScene scene;
  scene.own = layer.own;
  const QString path = dir.filePath(QStringLiteral("mapa.") + QLatin1String(ending));
  EXPECT_FALSE(SavePicture(path, {layer.centre, radiusKm, {scene, std::make_shared<const LogLayer>(layer)}}));
  return path;
}

QImage WrittenPng(const LogLayer& layer, double radiusKm, const QTemporaryDir& dir) {
  return QImage(Written(layer, radiusKm, dir, "png"));
}

QByteArray WrittenSvg(const LogLayer& layer, double radiusKm, const QTemporaryDir& dir) {
  QFile file(Written(layer, radiusKm, dir, "svg"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// At the 300 km view JN88 (worked by OE3XUA) reaches past the rim: beyond it
// the margin keeps its own grey.
TEST(LogPicture, TheSquaresShadeStopsAtTheRim) {
  const LogLayer layer = BothBands();
  const QTemporaryDir dir;
  const QImage image = WrittenPng(layer, 300, dir);
  const MapFrame frame = PictureFrame(layer, 300);
  for (const double km : {305.0, 335.0}) {
    const PlanePoint beyond{km * std::sin(140 * kDegree), km * std::cos(140 * kDegree)};
    const std::optional<SpherePoint> place = Projection(layer.centre).Inverse(beyond);
    ASSERT_TRUE(place);
    ASSERT_EQ(LocatorAt(place->latitude / kDegree, place->longitude / kDegree)->substr(0, 4), "JN88");
    EXPECT_EQ(CommonestAround(image, frame.ToPixel(beyond)), palette::kOutside) << km;
  }
}

TEST(LogPicture, AContactAtTheAntipodeMarksTheRimAndHasItsTitle) {
  const LogLayer layer = FixtureLogs{"antipode.edi"}.Layer();
  const QTemporaryDir dir;
  const QImage image = WrittenPng(layer, kWorldRadiusKm, dir);
  const MapFrame frame = PictureFrame(layer, kWorldRadiusKm);
  const QColor differs = MarkColour(contest::Mark::Differs);
  // The rim is marked all round, in the colour of the contact's mark.
  for (const double course : {45.0, 200.0, 300.0}) {
    const QPointF rim = frame.DiscCentre() +
                        QPointF(std::sin(course * kDegree), -std::cos(course * kDegree)) * (frame.DiscRadius() - 1.5);
    EXPECT_TRUE(Near(image.pixelColor(rim.toPoint()), differs, 40)) << course;
  }
  const QByteArray svg = WrittenSvg(layer, kWorldRadiusKm, dir);
  EXPECT_TRUE(
      svg.contains("<title>ZL1ANT  AD79GH  20016,0 km, protinožec: všechny směry  14:10  body se liší</title>"));
  EXPECT_EQ(svg.count("<title>"), 4);  // the map's and a marker's for each contact
}

// The ODX line of the log from IO91WM starts there: halfway along the great
// circle to KO85TS the line is drawn, halfway from the centre it is not.
TEST(LogPicture, TheOdxLineStartsAtItsOwnStation) {
  const LogLayer layer = FixtureLogs{"jo70gq-2m.edi", "io91wm-2m.edi"}.Layer();
  const double radiusKm = RadiusShowing(layer.FarthestKm());
  const QTemporaryDir dir;
  const QImage image = WrittenPng(layer, radiusKm, dir);
  const MapFrame frame = PictureFrame(layer, radiusKm);
  const UnitVector from = ToUnitVector(*PlaceOf("IO91WM"));
  const UnitVector to = ToUnitVector(*PlaceOf("KO85TS"));
  const UnitVector half{from.x + to.x, from.y + to.y, from.z + to.z};
  const QPointF onTheLine = frame.ToPixel(frame.projection().Forward(half));
  const QPointF fromTheCentre = (frame.DiscCentre() + frame.ToPixel(frame.projection().Forward(to))) / 2;
  EXPECT_TRUE(Near(image.pixelColor(onTheLine.toPoint()), QColor(0, 70, 120), 40));
  EXPECT_FALSE(Near(image.pixelColor(fromTheCentre.toPoint()), QColor(0, 70, 120), 60));
  const QByteArray svg = WrittenSvg(layer, radiusKm, dir);
  EXPECT_TRUE(svg.contains("Deníky jsou z různých míst: JO70GQ, IO91WM"));
}

// Control characters of a call or a file's name (an escape, a NUL, a C1
// control, a byte that is no UTF-8) reach neither a title nor a label of the
// SVG, which would be no XML with them; each is shown as U+FFFD.
TEST(LogPicture, TheSvgShowsControlCharactersAsReplacements) {
  contest::Log log = OneContact("JO70GQ", std::string("OK2\x1B[2J\0\xC2\x85\xFF", 11) + "KZR", "JN89PR");
  const contest::CheckResult result = contest::CheckLog(log, contest::Rules::Iaru, log.ownLocator);
  const LogLayer layer =
      BuildLogLayer({{log, result, log.ownLocator, QStringLiteral("a\ab.edi")}}, contest::Rules::Iaru);
  const QTemporaryDir dir;
  const QByteArray svg = WrittenSvg(layer, 500, dir);
  EXPECT_TRUE(svg.contains("<title>OK2\xEF\xBF\xBD[2J\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDKZR  JN89PR"));
  EXPECT_EQ(layer.bands.at(0).name, QStringLiteral("a\uFFFDb.edi"));
  for (const char c : svg) {
    const auto byte = static_cast<unsigned char>(c);
    ASSERT_FALSE((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F) << int(byte);
  }
  EXPECT_FALSE(svg.contains("\xC2\x85"));
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) xml.readNext();
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

// A file's name longer than the legend's line is cut in its middle; the
// counts after it stay whole.
TEST(LogPicture, ALongNameIsCutAndTheCountsKept) {
  contest::Log log = OneContact("JO70GQ", "OK2KZR", "JN89PR");
  log.band = "144 MHz";
  const contest::CheckResult result = contest::CheckLog(log, contest::Rules::Iaru, log.ownLocator);
  const QString name = QString(200, QLatin1Char('x')) + QStringLiteral(".edi");
  const LogLayer layer = BuildLogLayer({{log, result, log.ownLocator, name}}, contest::Rules::Iaru);
  const QTemporaryDir dir;
  const QByteArray svg = WrittenSvg(layer, 500, dir);
  EXPECT_TRUE(svg.contains("x.edi): 1 spojení, 223 bodů, skóre 223")) << svg.count("xxxx");
  EXPECT_TRUE(svg.contains("Deník z JO70GQ: 1 platné spojení, skóre 223"));
  EXPECT_TRUE(svg.contains("144 MHz (xxx"));
  EXPECT_FALSE(svg.contains(name.toUtf8()));
}

TEST(LogPicture, EachSvgMarkerHasATitleAndLiesBeneathTheStations) {
  const LogLayer layer = BothBands();
  MapScene scene;
  scene.own = layer.own;
  const QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("mapa.svg"));
  ASSERT_FALSE(SavePicture(path, {layer.centre, 960, {scene, std::make_shared<const LogLayer>(layer)}}));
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
