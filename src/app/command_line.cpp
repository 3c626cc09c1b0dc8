#include "command_line.h"

#include "build_config.h"
#include "pair_answer.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace zemlan {
namespace {

constexpr int kUsageError = 2;

void Print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

// The answer the window gives to the pair, printed as "223 km 118°"; the
// course is left out where there is none.
int Measure(const QString& firstArgument, const QString& secondArgument) {
  const PairAnswer answer = AnswerPair(firstArgument, secondArgument, PairOptions{});
  if (!answer.Measured()) {
    Print(stderr, QStringLiteral("zemlan: „%1“ není lokátor. Lokátor má 6 znaků: dvě písmena, dvě číslice a dvě "
                                 "písmena, například JO70GQ.\n")
                      .arg(answer.FirstFails() ? firstArgument : secondArgument));
    return kUsageError;
  }
  QString line = QString::number(*answer.kilometres) + QStringLiteral(" km");
  if (answer.degrees) line += QStringLiteral(" %1°").arg(*answer.degrees);
  Print(stdout, line + QLatin1Char('\n'));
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
