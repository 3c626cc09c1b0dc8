/*
 * Declares the options of the contest evaluation and turns a parsed command line into a checked
 * CrossRequest. AddCrossOptions must run before the parser processes the arguments; AsksForCross
 * then tells whether the line concerns an evaluation, and ReadCrossRequest checks the combination
 * and reads the values. A refusal prints the problem and the usage and gives an empty result. The
 * options log, rules and csv are read here but not added here, so the same parser must get them
 * elsewhere.
 */
#include "cross_options.h"

#include "cross_check.h"
#include "czech_text.h"

#include <QCommandLineParser>

#include <cstdio>

namespace zemlan {
namespace {

const QString kCross = QStringLiteral("cross");
const QString kTolerance = QStringLiteral("tolerance");
const QString kUbn = QStringLiteral("ubn");
const QString kResults = QStringLiteral("results");

// The nullopt_t result converts to an empty optional of whatever type, so a caller can write
// `return Refuse(...)`. The text is converted to the local encoding for the terminal.
std::nullopt_t Refuse(const QCommandLineParser& parser, const QString& problem) {
  std::fputs(
      (QStringLiteral("zemlan: ") + problem + QStringLiteral("\n\n") + parser.helpText()).toLocal8Bit().constData(),
      stderr);
  return std::nullopt;
}

// Minutes as a whole number 0 to kMaxToleranceMinutes; empty otherwise.
std::optional<int> Tolerance(const QString& text) {
  bool whole = false;
  // toInt clears `whole` for fractions, trailing text and numbers too large for an int: " 5 "
  // passes once trimmed, "2.5" and "5 min" do not.
  const int minutes = text.trimmed().toInt(&whole);
  if (!whole || minutes < 0 || minutes > contest::kMaxToleranceMinutes) return std::nullopt;
  return minutes;
}

}  // namespace

// The limits in the help texts are filled in from the constants that the checks use, so the help
// follows when a limit changes.
void AddCrossOptions(QCommandLineParser& parser) {
  parser.addOption(
      {kCross,
       QStringLiteral(
           "Vyhodnotí závod z deníků EDI (složka: všechny *.edi v ní i pod ní); každý další argument je další deník "
           "nebo složka. Deníky se seskupí podle pásma (PBand) a prvního dne TDate, jeden deník na stanici "
           "(PCall; druhý se vynechá, platí první podle jména souboru). Spojení stanice A s B se hledá v deníku B: "
           "spojení se značkou A nejbližší v čase; v toleranci je „chybný lokátor“, liší-li se lokátor (první 4 "
           "nebo 6 znaků), „chybné číslo“, liší-li se přijaté číslo od odeslaného (007 = 7), jinak „potvrzeno“; "
           "jen mimo toleranci „čas mimo toleranci“; chybí-li, ale B má v toleranci blízkou značku (jeden znak "
           "jinak, navíc či méně, nebo bez /P), kterou nikdo jiný nemá, zapsal B značku A chybně a posoudí se "
           "ten řádek; jinak „NIL“. Bez deníku B: „protistanice neposlala deník“, má-li B i jiný deník; jinak "
           "„chybná značka“, zapsala-li A blízká stanice s deníkem; jinak „unikát“. Potvrzeno, bez deníku a "
           "unikát platí, ostatní nic; opakované spojení platí jednou (první, které platí). Neúplná výměna, "
           "chybný lokátor a čas mimo závod neplatí a nehledají se. S --log DENÍK ukáže kontrolu toho deníku "
           "s vyhodnocením u každého spojení. Najednou nejvýše %1 deníků (počítají se jen soubory, které jsou "
           "deníky), složky nejvýše %2 úrovní hluboko. Stav 0, 1 (některý deník vynechán) nebo 2 (nic "
           "k vyhodnocení).")
           .arg(QString::fromStdString(CzechNumber(static_cast<std::int64_t>(kMaxCrossLogs))))
           .arg(kMaxCrossFolderDepth),
       QStringLiteral("DENÍK|SLOŽKA")});
  // The help shows kDefaultToleranceMinutes, but without the option the value used is the initial
  // toleranceMinutes of CrossRequest; change the two together.
  parser.addOption({kTolerance,
                    QStringLiteral("Tolerance času při vyhodnocení v minutách, 0 až %1 (výchozí %2).")
                        .arg(contest::kMaxToleranceMinutes)
                        .arg(contest::kDefaultToleranceMinutes),
                    QStringLiteral("MIN")});
  parser.addOption({kUbn,
                    QStringLiteral("Do složky zapíše ke každé stanici a pásmu zprávu o ztracených spojeních (UBN)."),
                    QStringLiteral("SLOŽKA")});
  parser.addOption(
      {kResults, QStringLiteral("Zapíše výsledky jako jednu stránku HTML k zveřejnění."), QStringLiteral("SOUBOR")});
}

// True also where --cross itself is missing, so that a lone --tolerance reaches ReadCrossRequest
// and is refused there with a message.
bool AsksForCross(const QCommandLineParser& parser) {
  return parser.isSet(kCross) || parser.isSet(kTolerance) || parser.isSet(kUbn) || parser.isSet(kResults);
}

std::optional<CrossRequest> ReadCrossRequest(const QCommandLineParser& parser) {
  if (!parser.isSet(kCross))
    return Refuse(parser, QStringLiteral("--tolerance, --ubn a --results platí jen s --cross"));
  for (const char* alone : {"own", "write-distance", "map", "output", "radius", "speak", "turn", "rotator", "wait"}) {
    if (parser.optionNames().contains(QString::fromLatin1(alone))) {
      return Refuse(parser, QStringLiteral("volba --%1 s --cross neplatí").arg(QString::fromLatin1(alone)));
    }
  }
  CrossRequest request;
  // --cross takes one value, so in `--cross A B C` A comes from the option and B and C are
  // positional; a repeated --cross adds its value too.
  request.inputs = parser.values(kCross) + parser.positionalArguments();
  const QStringList mine = parser.values(QStringLiteral("log"));
  if (mine.size() > 1) return Refuse(parser, QStringLiteral("s --cross platí jen jeden --log DENÍK"));
  if (!mine.isEmpty()) request.myLog = mine.constFirst();
  // Kept as typed; EvaluateContest refuses an unknown name. Leaving it empty matters as well,
  // since hints about the rules are sought only then.
  if (parser.isSet(QStringLiteral("rules"))) request.rules = parser.value(QStringLiteral("rules"));
  request.csv = parser.isSet(QStringLiteral("csv"));
  // The operator's view is a single table on standard output, so options for the whole contest are
  // refused, not silently ignored.
  if (request.myLog && (request.csv || parser.isSet(kUbn) || parser.isSet(kResults))) {
    return Refuse(parser, QStringLiteral("--csv, --ubn a --results platí pro vyhodnocení celého závodu, ne s --log"));
  }
  if (parser.isSet(kTolerance)) {
    const std::optional<int> minutes = Tolerance(parser.value(kTolerance));
    if (!minutes) {
      return Refuse(parser, QStringLiteral("tolerance „%1“ neplatí: zadejte celé minuty 0 až %2")
                                .arg(parser.value(kTolerance))
                                .arg(contest::kMaxToleranceMinutes));
    }
    request.toleranceMinutes = *minutes;
  }
  if (parser.isSet(kUbn)) request.ubnFolder = parser.value(kUbn);
  if (parser.isSet(kResults)) request.resultsFile = parser.value(kResults);
  return request;
}

}  // namespace zemlan
