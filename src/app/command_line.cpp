#include "command_line.h"

#include "build_config.h"
#include "codepage.h"
#include "locator.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <string>

namespace zemlan {
namespace {

constexpr int kUsageError = 2;

void Print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

// "223 km 118°"; the course is left out where there is none.
QString DistanceAndCourse(const std::string& first, const std::string& second) {
  QString line = QString::number(LocatorDistance(first, second)) + QStringLiteral(" km");
  if (const std::optional<std::int32_t> course = LocatorBearing(first, second)) {
    line += QStringLiteral(" %1°").arg(*course);
  }
  return line + QLatin1Char('\n');
}

int Measure(const QString& firstArgument, const QString& secondArgument) {
  for (const QString& argument : {firstArgument, secondArgument}) {
    if (!ReadLocator(argument)) {
      Print(stderr, QStringLiteral("zemlan: „%1“ není lokátor. Lokátor má 6 znaků: dvě písmena, dvě číslice a dvě "
                                   "písmena, například JO70GQ.\n")
                        .arg(argument));
      return kUsageError;
    }
  }
  Print(stdout, DistanceAndCourse(*ReadLocator(firstArgument), *ReadLocator(secondArgument)));
  return 0;
}

// The options and arguments, described in Czech.
struct CommandLine {
  QCommandLineParser parser;
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Vypíše tuto nápovědu.")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("Vypíše verzi programu.")};
  QCommandLineOption speak{QStringLiteral("speak"), QStringLiteral("Otevře okno, které výsledky říká nahlas česky.")};

  CommandLine() {
    // "-platform" is one unknown option, not eight letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("ZEMLAN: vzdálenost a azimut mezi dvěma lokátory. Bez lokátorů otevře okno."));
    parser.addPositionalArgument(QStringLiteral("LOKÁTOR1"), QStringLiteral("tvůj lokátor, například JO70GQ"));
    parser.addPositionalArgument(QStringLiteral("LOKÁTOR2"), QStringLiteral("lokátor protistanice, například JN89PR"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(speak);
    AddMapOptions(parser);
  }
};

int Usage(const QCommandLineParser& parser, const QString& problem) {
  Print(stderr, QStringLiteral("zemlan: ") + problem + QStringLiteral("\n\n") + parser.helpText());
  return kUsageError;
}

}  // namespace

std::optional<std::string> ReadLocator(const QString& argument) {
  const std::string text = ToCp1250(argument);
  if (text.size() != 6) return std::nullopt;
  std::string locator = NormalizeLocator(text);
  if (!IsLocator(locator)) return std::nullopt;
  return locator;
}

CommandLineAnswer AnswerCommandLine(int argc, char** argv) {
  if (argc <= 1) return {};
  // Decodes the arguments from the locale's encoding and names the program in
  // the usage; it needs no display.
  QCoreApplication app(argc, argv);
  CommandLine line;
  if (!line.parser.parse(QCoreApplication::arguments())) {
    return {
        Usage(line.parser, QStringLiteral("neznámá volba „%1“").arg(line.parser.unknownOptionNames().constFirst()))};
  }
  if (line.parser.isSet(line.help)) {
    Print(stdout, line.parser.helpText());
    return {0};
  }
  if (line.parser.isSet(line.version)) {
    Print(stdout, QStringLiteral("ZEMLAN " ZEMLAN_VERSION "\n"));
    return {0};
  }
  const QStringList locators = line.parser.positionalArguments();
  if (AsksForMap(line.parser)) {
    std::optional<MapRequest> map = ReadMapRequest(line.parser);
    return map ? CommandLineAnswer{std::nullopt, false, std::move(map)} : CommandLineAnswer{kUsageError};
  }
  if (line.parser.isSet(line.speak)) {
    if (!locators.isEmpty()) return {Usage(line.parser, QStringLiteral("--speak platí jen pro okno, bez lokátorů"))};
    return {std::nullopt, true};
  }
  if (locators.size() != 2) return {Usage(line.parser, QStringLiteral("čekám dva lokátory, nebo žádný argument"))};
  return {Measure(locators[0], locators[1])};
}

}  // namespace zemlan
