/*
 * Registers the map options, turns a parsed command line into a request for a picture, and draws
 * the map of two stations. A log's arguments pass through WithLogMapOutput before parsing, since
 * --map itself takes no value; ReadLogMap then takes the file from --output. ReadMapRequest serves
 * the command with two locators, and WriteMap draws what it accepted. The reading functions
 * complain where they find a problem, so a caller only has to stop on an empty or false answer.
 */
#include "map_command.h"

#include "codepage.h"
#include "command_line.h"
#include "command_text.h"
#include "exit_status.h"
#include "map_export.h"
#include "map_painter.h"
#include "map_scene.h"
#include "pair_answer.h"
#include "picture_thread.h"
#include "zoom.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <cstdio>

namespace zemlan {
namespace {

const QString kMap = QStringLiteral("map");
const QString kOutput = QStringLiteral("output");
const QString kRadius = QStringLiteral("radius");

// The --radius given, into `radiusKm`; false after a complaint.
bool ReadRadius(const QCommandLineParser& parser, std::optional<double>& radiusKm) {
  if (!parser.isSet(kRadius)) return true;
  const std::optional<double> km = ReadDecimal(parser.value(kRadius));
  // Written as a negated range so that a NaN, which fails both comparisons, is refused too. The
  // message and the help text spell the bounds out and must change with the constants.
  if (!km || !(*km >= map::kClosestRadiusKm && *km <= map::kWorldRadiusKm)) {
    Complain(QStringLiteral("poloměr „%1“ není číslo od 50 do 20004 (km).").arg(parser.value(kRadius)));
    return false;
  }
  radiusKm = km;
  return true;
}

bool IsOption(const QString& argument, QLatin1StringView name) {
  return argument == QLatin1String("--") + name || argument == QLatin1String("-") + name;
}

// The joined form, such as --map=m.png; a bare --map is left to IsOption.
bool IsOptionWithValue(const QString& argument, QLatin1StringView name) {
  return argument.startsWith(QLatin1String("--") + name + QLatin1Char('=')) ||
         argument.startsWith(QLatin1String("-") + name + QLatin1Char('='));
}

}  // namespace

// --map has no value name, so it is a flag: with a value it would swallow LOKÁTOR1 of `--map
// LOKÁTOR1 LOKÁTOR2`.
void AddMapOptions(QCommandLineParser& parser) {
  parser.addOption({kMap, QStringLiteral("Uloží mapu z LOKÁTORU1 s cestou k LOKÁTORU2 do souboru --output. "
                                         "S --log DENÍK… jako --map SOUBOR nakreslí spojení deníků: značky podle "
                                         "stavu a pásma, velké čtverce, ODX, body po 10° kurzu a legendu.")});
  parser.addOption({kOutput, QStringLiteral("Soubor mapy: PNG, SVG nebo PDF podle přípony; profilu (--profile) i CSV."),
                    QStringLiteral("SOUBOR")});
  parser.addOption({kRadius,
                    QStringLiteral("Poloměr mapy v km, 50 až 20004 (bez něj takový, aby byla vidět obě stanice, "
                                   "u deníků nejvzdálenější spojení)."),
                    QStringLiteral("KM")});
}

bool AsksForMap(const QCommandLineParser& parser) {
  // One option is enough, so a lone --radius gets the usage message instead of being ignored.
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
  // The two locators dereferenced below rely on this test.
  if (!answer.Measured()) {
    Complain(NotALocatorMessage(answer, locators[0], locators[1]));
    return std::nullopt;
  }
  MapRequest request{ToCp1250(*answer.first), ToCp1250(*answer.second), parser.value(kOutput), {}};
  if (!ReadRadius(parser, request.radiusKm)) return std::nullopt;
  return request;
}

QStringList WithLogMapOutput(const QStringList& arguments) {
  const QLatin1StringView log("log");
  const QLatin1StringView map("map");
  // Without --log the word after --map is a locator, not a file, so the arguments stay as they
  // are.
  if (std::none_of(arguments.begin(), arguments.end(), [&](const QString& argument) {
        return IsOption(argument, log) || IsOptionWithValue(argument, log);
      })) {
    return arguments;
  }
  QStringList read;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // `--map m.png` becomes `--map --output m.png`. A --map that comes last or before another
    // option is copied alone, and ReadLogMap then complains of the absent --output.
    if (IsOption(argument, map) && i + 1 < arguments.size() && !arguments[i + 1].startsWith(u'-')) {
      read << argument << QStringLiteral("--output") << arguments[++i];
    } else if (IsOptionWithValue(argument, map)) {
      // Everything after the first equals sign is the name: --map=a=b.png gives --output=a=b.png.
      read << QStringLiteral("--map") << QStringLiteral("--output=") + argument.section(u'=', 1);
    } else {
      read << argument;
    }
  }
  return read;
}

bool ReadLogMap(const QCommandLineParser& parser, std::optional<LogMap>& map) {
  if (!AsksForMap(parser)) return true;
  if (!parser.isSet(kMap) || !parser.isSet(kOutput)) {
    Complain(QStringLiteral("mapa deníku se zadává jako: zemlan --log DENÍK… --map SOUBOR [--radius KM]"));
    return false;
  }
  if (const std::optional<QString> problem = map::PictureNameProblem(parser.value(kOutput))) {
    Complain(*problem);
    return false;
  }
  // A bad radius answers false with `map` already filled, so callers must go by the answer.
  map = LogMap{parser.value(kOutput), {}};
  return ReadRadius(parser, map->radiusKm);
}

void DrawWithoutDisplay() {
  // Qt reads this variable when the application object is made; a value the user set is replaced.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
}

int WriteMap(int argc, char** argv, const MapRequest& request) {
  DrawWithoutDisplay();
  const QGuiApplication app(argc, argv);
  LoadFontsFirst();
  const map::MapScene scene = map::SceneOf({request.own, request.other, {}});
  // The measure here and the centre below are dereferenced untested: the request must hold two
  // valid locators, as ReadMapRequest lets through.
  const double radiusKm = request.radiusKm.value_or(map::RadiusShowing(scene.otherMeasure->km));
  // The lambda may capture by reference because DrawAlone returns only after the drawing has
  // ended.
  if (const std::optional<QString> problem = DrawAlone([&] {
        return map::SavePicture(request.output, {*LocatorCentre(request.own), radiusKm, {scene}});
      })) {
    Complain(*problem);
    return kExitCannotRun;
  }
  return kExitSuccess;
}

}  // namespace zemlan
