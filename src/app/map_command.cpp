#include "map_command.h"

#include "codepage.h"
#include "command_line.h"
#include "command_text.h"
#include "map_export.h"
#include "map_painter.h"
#include "map_scene.h"
#include "pair_answer.h"
#include "zoom.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <cstdio>

namespace zemlan {
namespace {

constexpr int kUsageError = 2;
const QString kMap = QStringLiteral("map");
const QString kOutput = QStringLiteral("output");
const QString kRadius = QStringLiteral("radius");

std::optional<double> ReadRadius(const QString& text) {
  const std::optional<double> km = ReadDecimal(text);
  if (!km || !(*km >= map::kClosestRadiusKm && *km <= map::kWorldRadiusKm)) return std::nullopt;
  return km;
}

}  // namespace

void AddMapOptions(QCommandLineParser& parser) {
  parser.addOption({kMap, QStringLiteral("Uloží mapu z LOKÁTORU1 s cestou k LOKÁTORU2 do souboru --output.")});
  parser.addOption(
      {kOutput, QStringLiteral("Soubor mapy: PNG, SVG nebo PDF podle přípony."), QStringLiteral("SOUBOR")});
  parser.addOption({kRadius,
                    QStringLiteral("Poloměr mapy v km, 50 až 20004 (bez něj takový, aby byla vidět obě stanice)."),
                    QStringLiteral("KM")});
}

bool AsksForMap(const QCommandLineParser& parser) {
  return parser.isSet(kMap) || parser.isSet(kOutput) || parser.isSet(kRadius);
}

std::optional<MapRequest> ReadMapRequest(const QCommandLineParser& parser) {
  const QStringList locators = parser.positionalArguments();
  if (!parser.isSet(kMap) || !parser.isSet(kOutput) || locators.size() != 2) {
    Complain(QStringLiteral("mapa se zadává jako: zemlan --map LOKÁTOR1 LOKÁTOR2 --output SOUBOR [--radius KM]"));
    return std::nullopt;
  }
  // The pair is read as the window and the plain command line read it.
  const PairAnswer answer = AnswerPair(locators[0], locators[1], PairOptions{});
  if (!answer.Measured()) {
    Complain(NotALocatorMessage(answer, locators[0], locators[1]));
    return std::nullopt;
  }
  MapRequest request{ToCp1250(*answer.first), ToCp1250(*answer.second), {}, {}};
  request.output = parser.value(kOutput);
  if (parser.isSet(kRadius)) {
    request.radiusKm = ReadRadius(parser.value(kRadius));
    if (!request.radiusKm) {
      Complain(QStringLiteral("poloměr „%1“ není číslo od 50 do 20004 (km).").arg(parser.value(kRadius)));
      return std::nullopt;
    }
  }
  return request;
}

int WriteMap(int argc, char** argv, const MapRequest& request) {
  // Nothing is shown: the picture is drawn the same with or without a display,
  // and the offscreen platform's remarks about the session are no concern here.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
  const QGuiApplication app(argc, argv);
  const map::MapScene scene = map::SceneOf({request.own, request.other, {}});
  const double radiusKm = request.radiusKm.value_or(map::RadiusShowing(scene.otherMeasure->km));
  if (const std::optional<QString> problem =
          map::SavePicture(request.output, *LocatorCentre(request.own), radiusKm, scene)) {
    Complain(*problem);
    return kUsageError;
  }
  return 0;
}

}  // namespace zemlan
