#include "command_line.h"

#include "build_config.h"
#include "command_text.h"
#include "czech_reason.h"
#include "exit_status.h"
#include "log_command.h"
#include "pair_answer.h"
#include "qt_translation.h"
#include "report_output.h"
#include "rule_table.h"
#include "turn_command.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace zemlan {
namespace {

void Print(std::FILE* stream, const QString& text) { PrintUtf8(stream, text.toStdString()); }

// The answer the window gives to the pair, printed as "223 km 118°"; the
// course is left out where there is none.
int PrintPairAnswer(const QString& firstArgument, const QString& secondArgument) {
  const PairAnswer answer = AnswerPair(firstArgument, secondArgument, PairOptions{});
  if (!answer.Measured()) {
    Print(stderr, QStringLiteral("zemlan: %1\n").arg(NotALocatorMessage(answer, firstArgument, secondArgument)));
    return kExitCannotRun;
  }
  QString line = QString::number(*answer.kilometres) + QStringLiteral(" km");
  if (answer.degrees) line += QStringLiteral(" %1°").arg(*answer.degrees);
  return PrintAnswer((line + QLatin1Char('\n')).toStdString(), QStringLiteral("vzdálenost a směr"));
}

// Qt's own options, which QGuiApplication and QApplication take out of the
// command line when the window opens: the session manager restores the
// program with -session, and users choose -platform, -style or -display. They
// are the window's, so a command line that holds only them opens it.
struct QtOption {
  // Written without dashes, as the parser registers names and as Problem() compares them.
  const char* name;
  // This must match what Qt does with the option. If platform were marked false, the xcb in
  // "-platform xcb" would be left as a positional argument and counted as a locator, and the
  // window would not open.
  bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"geometry", true},
    {"qwindowtitle", true},    {"title", true},
    {"qwindowicon", true},     {"icon", true},
    {"display", true},         {"name", true},
    {"visual", true},          {"session", true},
    {"style", true},           {"stylesheet", true},
    {"qmljsdebugger", true},   {"reverse", false},
    {"widgetcount", false},    {"nograb", false},
    {"dograb", false},         {"sync", false},
};

// The options and arguments, described in Czech.
struct CommandLine {
  QCommandLineParser parser;
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Vypíše tuto nápovědu.")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("Vypíše verzi programu.")};
  QCommandLineOption speak{QStringLiteral("speak"), QStringLiteral("Otevře okno, které výsledky říká nahlas česky.")};
  QCommandLineOption log{
      QStringLiteral("log"),
      QStringLiteral("Zkontroluje vzdálenosti a body závodního deníku EDI nebo ADIF; každý další argument je "
                     "další deník (třeba jeden za pásmo) a s --map SOUBOR nakreslí všechny do jedné mapy. "
                     "Skončí se stavem 0 (vše souhlasí), 1 (rozdíly, chyby, deník není celý) nebo 2 (deník "
                     "nelze číst, zprávu nebo mapu nelze zapsat). Vzdálenost počítá podle IARU: 111,2 km na stupeň "
                     "oblouku, body = celé km dolů + 1. Okno počítá s poloměrem 6367,6 km (111,14 km na "
                     "stupeň) a zaokrouhluje k nejbližšímu km, proto se obě vzdálenosti mohou lišit o kilometr."),
      QStringLiteral("DENÍK")};
  QCommandLineOption rules{QStringLiteral("rules"),
                           QStringLiteral("Pravidla kontroly: %1.").arg(QString::fromStdString(contest::RuleChoices())),
                           QString::fromStdString(contest::RuleNames("|"))};
  QCommandLineOption own{QStringLiteral("own"), QStringLiteral("Vlastní lokátor místo lokátoru z deníku."),
                         QStringLiteral("LOKÁTOR")};
  QCommandLineOption csv{QStringLiteral("csv"),
                         QStringLiteral("Spojení jako CSV na standardní výstup, součty na chybový výstup.")};
  QCommandLineOption writeDistance{QStringLiteral("write-distance"),
                                   QStringLiteral("Zapíše kopii deníku ADIF s polem DISTANCE (km jako v okně) u "
                                                  "záznamů, které ho nemají; deník sám nikdy nepřepíše."),
                                   QStringLiteral("VÝSTUP")};

  bool LogOptionsSet() const {
    return parser.isSet(log) || parser.isSet(rules) || parser.isSet(own) || parser.isSet(csv) ||
           parser.isSet(writeDistance);
  }
  // The logs: those after --log, and the arguments that follow.
  LogRequest Log() const {
    return {parser.values(log) + parser.positionalArguments(),
            parser.isSet(rules) ? std::optional(parser.value(rules)) : std::nullopt,
            parser.isSet(own) ? std::optional(parser.value(own)) : std::nullopt,
            parser.isSet(csv),
            parser.isSet(writeDistance) ? std::optional(parser.value(writeDistance)) : std::nullopt,
            std::nullopt};
  }

  CommandLine() {
    // "-platform" is one option, not eight letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("ZEMLAN: vzdálenost a azimut mezi dvěma lokátory. Bez lokátorů otevře okno."));
    parser.addPositionalArgument(QStringLiteral("LOKÁTOR1"), QStringLiteral("tvůj lokátor, například JO70GQ"));
    parser.addPositionalArgument(QStringLiteral("LOKÁTOR2"), QStringLiteral("lokátor protistanice, například JN89PR"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(speak);
    for (const QCommandLineOption* option : {&log, &rules, &own, &csv, &writeDistance}) parser.addOption(*option);
    AddMapOptions(parser);
    AddProfileOptions(parser);
    AddCrossOptions(parser);
    AddTurnOptions(parser);
    for (const QtOption& qt : kQtOptions) {
      QCommandLineOption option(QString::fromLatin1(qt.name));
      if (qt.takesValue) option.setValueName(QStringLiteral("hodnota"));
      option.setFlags(QCommandLineOption::HiddenFromHelp);
      parser.addOption(option);
    }
  }

  // What was wrong, in Czech. Qt's parser says it only in English, naming the
  // option in quotes where it knows the option but not what came with it.
  QString Problem() const {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) return QStringLiteral("neznámá volba „%1“").arg(unknown.constFirst());
    const QString error = parser.errorText();
    // Takes what stands between the first and the last quote: "Missing value after '-platform'."
    // gives "-platform". The dashes stay in this copy for the message and are stripped from the
    // name for the lookup.
    const QString written = error.section(u'\'', 1, -2);
    QString name = written;
    while (name.startsWith(u'-')) name.remove(0, 1);
    // An error without quotes leaves the name empty, so Qt's own text is shown instead.
    if (name.isEmpty()) return QStringLiteral("chybná volba (%1)").arg(error);
    return TakesValue(name) ? QStringLiteral("volbě „%1“ chybí hodnota").arg(written)
                            : QStringLiteral("volba „%1“ nemá hodnotu").arg(written);
  }

 private:
  static bool TakesValue(const QString& name) {
    for (const QtOption& qt : kQtOptions) {
      if (name == QLatin1String(qt.name)) return qt.takesValue;
    }
    return false;
  }
};

int Usage(const QCommandLineParser& parser, const QString& problem) {
  Print(stderr, QStringLiteral("zemlan: ") + problem + QStringLiteral("\n\n") + parser.helpText());
  return kExitCannotRun;
}

// The options that take one value, of which only the last given would count.
constexpr const char* kSingleValues[] = {"output",    "radius",  "rules", "own", "write-distance", "rotator", "wait",
                                         "tolerance", "results", "ubn",   "dem", "heights",        "freq",    "k"};

// The turn as the command line asked it: by --turn, or by an option of it alone.
QString TurnNamed(const QCommandLineParser& parser) {
  if (parser.isSet(QStringLiteral("turn"))) return QStringLiteral("--turn");
  QStringList options;
  for (const QString& option : {QStringLiteral("rotator"), QStringLiteral("wait")}) {
    if (parser.isSet(option)) options << QStringLiteral("--") + option;
  }
  return QStringLiteral("%1 (patří k --turn)").arg(options.join(QStringLiteral(", ")));
}

// Why the command line cannot mean one thing, or empty where it can: two
// commands, or an option of one value given twice.
std::optional<QString> Contradiction(const CommandLine& line) {
  const QCommandLineParser& parser = line.parser;
  QStringList commands;
  if (parser.isSet(line.log)) commands << QStringLiteral("--log");
  // With --profile, --output names the profile's file; its own check refuses --map.
  if (!parser.isSet(line.log) && !AsksForProfile(parser) && AsksForMap(parser)) commands << QStringLiteral("--map");
  if (AsksForProfile(parser)) commands << QStringLiteral("--profile");
  if (AsksToTurn(parser)) commands << TurnNamed(parser);
  if (parser.isSet(line.speak)) commands << QStringLiteral("--speak");
  if (commands.size() > 1) {
    return QStringLiteral("%1 jsou různé příkazy; zadejte jen jeden.").arg(commands.join(QStringLiteral(" a ")));
  }
  for (const char* name : kSingleValues) {
    const QString option = QString::fromLatin1(name);
    if (parser.values(option).size() < 2) continue;
    if (parser.isSet(line.log) && option == QLatin1String("output")) {
      return QStringLiteral("mapu deníků zapíšu jen do jednoho souboru: zadejte ho jednou, jako --map SOUBOR.");
    }
    return QStringLiteral("volba „--%1“ je zadána víckrát; platí jen jednou.").arg(option);
  }
  return std::nullopt;
}

// A profile is asked alone: the other commands' options are refused before
// anything is read.
CommandLineAnswer AnswerProfile(const CommandLine& line) {
  if (line.LogOptionsSet() || line.parser.isSet(line.speak) || line.parser.isSet(QStringLiteral("map")) ||
      line.parser.isSet(QStringLiteral("radius")) || AsksToTurn(line.parser) || AsksForCross(line.parser)) {
    return {Usage(line.parser,
                  QStringLiteral("--profile nelze spojit s --log, --map, --radius, --turn, --speak ani s vyhodnocením "
                                 "závodu"))};
  }
  std::optional<ProfileCommand> profile = ReadProfileCommand(line.parser);
  if (!profile) return {kExitCannotRun};
  CommandLineAnswer answer;
  answer.profile = std::move(profile);
  return answer;
}

}  // namespace

CommandLineAnswer AnswerCommandLine(int argc, char** argv) {
  if (argc <= 1) return {};
  // Decodes the arguments from the locale's encoding and names the program in
  // the usage; it needs no display.
  QCoreApplication app(argc, argv);
  QTranslator qtTexts;
  InstallQtTranslation(qtTexts);
  CommandLine line;
  if (!line.parser.parse(WithLogMapOutput(QCoreApplication::arguments()))) {
    return {Usage(line.parser, line.Problem())};
  }
  if (line.parser.isSet(line.help))
    return {PrintAnswer(line.parser.helpText().toStdString(), QStringLiteral("nápovědu"))};
  if (line.parser.isSet(line.version)) return {PrintAnswer("ZEMLAN " ZEMLAN_VERSION "\n", QStringLiteral("verzi"))};
  if (const std::optional<QString> contradiction = Contradiction(line)) return {Usage(line.parser, *contradiction)};
  const QStringList locators = line.parser.positionalArguments();
  if (AsksForProfile(line.parser)) return AnswerProfile(line);
  if (AsksForCross(line.parser)) {
    std::optional<CrossRequest> cross = ReadCrossRequest(line.parser);
    if (!cross) return {kExitCannotRun};
    return {std::nullopt, false, std::nullopt, std::nullopt, std::move(cross)};
  }
  if (line.LogOptionsSet()) {
    if (!line.parser.isSet(line.log) || line.parser.isSet(line.speak)) {
      return {Usage(line.parser, QStringLiteral("--rules, --own, --csv a --write-distance platí jen s --log DENÍK"))};
    }
    LogRequest request = line.Log();
    if (!ReadLogMap(line.parser, request.map)) return {kExitCannotRun};
    return {std::nullopt, false, std::nullopt, std::move(request)};
  }
  if (AsksForMap(line.parser)) {
    std::optional<MapRequest> map = ReadMapRequest(line.parser);
    return map ? CommandLineAnswer{std::nullopt, false, std::move(map)} : CommandLineAnswer{kExitCannotRun};
  }
  if (AsksToTurn(line.parser)) return {TurnAntenna(line.parser)};
  if (line.parser.isSet(line.speak)) {
    if (!locators.isEmpty()) return {Usage(line.parser, QStringLiteral("--speak platí jen pro okno, bez lokátorů"))};
    return {std::nullopt, true};
  }
  if (locators.isEmpty()) return {};  // Qt's options only: they are the window's
  if (locators.size() != 2) return {Usage(line.parser, QStringLiteral("čekám dva lokátory, nebo žádný argument"))};
  return {PrintPairAnswer(locators[0], locators[1])};
}

}  // namespace zemlan
