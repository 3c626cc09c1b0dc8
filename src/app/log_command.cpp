#include "log_command.h"

#include "adif_distance.h"
#include "codepage.h"
#include "command_text.h"
#include "contest_log.h"
#include "contest_rules.h"
#include "cross_check.h"
#include "czech_reason.h"
#include "exit_status.h"
#include "file_path.h"
#include "file_system.h"
#include "huge_pages.h"
#include "locator.h"
#include "log_file.h"
#include "log_layer.h"
#include "map_command.h"
#include "map_export.h"
#include "picture_thread.h"
#include "report.h"
#include "report_output.h"
#include "zoom.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>

namespace zemlan {
namespace {

using contest::Log;
using contest::Rules;

constexpr std::size_t kNoticesShown = 20;

int Refuse(const QString& message) {
  Complain(message);
  return kExitCannotRun;
}

QString EncodingName(contest::Encoding encoding) {
  switch (encoding) {
    case contest::Encoding::Ascii:
      return QStringLiteral("ASCII");
    case contest::Encoding::Utf8:
      return QStringLiteral("UTF-8");
    case contest::Encoding::Windows1250:
      return QStringLiteral("Windows-1250");
    case contest::Encoding::Iso8859_2:
      return QStringLiteral("ISO-8859-2");
    case contest::Encoding::Utf16:
      return QStringLiteral("UTF-16");
  }
  return {};
}

QString RulesText(Rules rules) { return QString::fromStdString(contest::RuleHeading(rules)); }

// The own locator the rule works from, in UTF-8 as the log's texts: --own,
// normalised as the window reads a locator, else the log's.
std::optional<std::string> OwnLocator(const LogRequest& request, const Log& log) {
  const std::string own =
      request.ownLocator ? FromCp1250(NormalizeLocator(ToCp1250(*request.ownLocator))).toStdString() : log.ownLocator;
  if (own.empty()) return std::nullopt;
  return own;
}

// Whether OUT names the log itself, also through a link.
bool NamesTheLog(const QString& file, const QString& output) {
  std::error_code error;
  return std::filesystem::equivalent(FilePath(file), FilePath(output), error);
}

// Writes the copy with the distances.
int WriteDistances(const QString& output, const std::string& bytes, const Log& log, const std::string& own) {
  const contest::WithDistances copy = contest::AddDistances(bytes, log, own);
  if (const std::error_code error = ReplaceFile(FilePath(output), copy.bytes)) {
    return Refuse(QStringLiteral("„%1“ se nepodařilo zapsat (%2); nic nebylo zapsáno.")
                      .arg(output, QString::fromStdString(CzechReason(error))));
  }
  PrintUtf8(stderr, QStringLiteral("zemlan: do „%1“ zapsáno %2 vzdáleností (DISTANCE, km jako v okně).\n")
                        .arg(output)
                        .arg(copy.added)
                        .toStdString());
  return kExitSuccess;
}

// The report: the heading, the contacts and the totals on standard output
// (with --csv the contacts alone, the heading and the totals on standard
// error), then what was passed over on standard error. Answers which part of
// the report could not be printed, and why, if one could not.
std::optional<QString> PrintReport(const LogRequest& request, const Log& log, Rules rules, const std::string& own,
                                   const contest::CheckResult& result) {
  ReportOutput out;
  const auto toOut = [&out](std::string_view piece) { out.Print(piece); };
  std::error_code summaryFailure;
  const auto toError = [&summaryFailure](std::string_view piece) {
    if (!summaryFailure) summaryFailure = PrintUtf8(stderr, piece);
  };
  const std::string heading = LogHeading(log, rules, own).toStdString();
  if (request.csv) {
    contest::WriteCsvReport(log, result, toOut);
    toError(heading);
    toError(contest::TotalsTable(log, result));
  } else {
    out.Print(heading);
    contest::WriteContactTable(log, result, toOut);
    out.Print("\n");
    out.Print(contest::TotalsTable(log, result));
  }
  // A log of another rule's points is told so where the rule was not chosen.
  if (const std::optional<std::string> hint = !request.rules ? RuleHint(log, rules, own) : std::nullopt) {
    if (request.csv) {
      toError(*hint);
    } else {
      out.Print(*hint);
    }
  }
  if (!summaryFailure && std::fflush(stderr) != 0) summaryFailure = {errno, std::generic_category()};
  const std::error_code failure = out.Finish();
  const std::string notices = contest::NoticeLines(log, kNoticesShown);
  if (!notices.empty()) {
    PrintUtf8(stderr, "Přeskočeno a upozornění:\n");
    PrintUtf8(stderr, notices);
  }
  if (contest::IsDamaged(log)) PrintUtf8(stderr, "Deník není celý nebo nesouhlasí sám se sebou; nelze ho potvrdit.\n");
  const auto lost = [](const QString& what, std::error_code reason) {
    return QStringLiteral("%1 (%2).").arg(what, QString::fromStdString(CzechReason(reason)));
  };
  if (failure) return lost(QStringLiteral("zprávu o kontrole se nepodařilo vypsat na standardní výstup"), failure);
  if (summaryFailure)
    return lost(QStringLiteral("souhrn kontroly se nepodařilo vypsat na chybový výstup"), summaryFailure);
  return std::nullopt;
}

// A log checked, kept for the map.
struct CheckedFile {
  contest::OpenedLog opened;
  contest::CheckResult result;
  std::string own;
  QString file;  // as given
};

// What stops the copy with distances being written from this log, if anything.
std::optional<QString> DistanceCopyProblem(const Log& log) {
  if (log.format != contest::Format::Adif)
    return QStringLiteral("--write-distance doplňuje vzdálenosti jen do deníku ADIF.");
  if (log.encoding == contest::Encoding::Utf16) {
    return QStringLiteral(
        "--write-distance doplňuje vzdálenosti jen do deníku ADIF v jednobajtovém kódování nebo v UTF-8, ne v UTF-16.");
  }
  return std::nullopt;
}

// Whether an output would replace one of the logs; nothing is then written.
std::optional<QString> ReplacesALog(const QStringList& files, const QString& output) {
  for (const QString& file : files) {
    if (NamesTheLog(file, output)) {
      return QStringLiteral("„%1“ je sám kontrolovaný deník; ten se nikdy nepřepisuje, zvolte jiný výstup.")
          .arg(output);
    }
  }
  return std::nullopt;
}

// Reads and checks one log and prints its report; the log is kept in
// `checked` for the map.
int CheckOneLog(const LogRequest& request, const QString& file, Rules rules, std::pmr::memory_resource& memory,
                std::deque<CheckedFile>& checked) {
  std::string problem;
  std::optional<contest::OpenedLog> opened = contest::OpenLog(FilePath(file), file.toStdString(), &memory, problem);
  if (!opened) return Refuse(QString::fromStdString(problem));
  const Log& log = opened->log;
  if (request.distanceOutput) {
    if (const std::optional<QString> refusal = DistanceCopyProblem(log)) return Refuse(*refusal);
  }
  const std::optional<std::string> own = OwnLocator(request, log);
  if (!own) return Refuse(QStringLiteral("„%1“ neuvádí vlastní lokátor; zadejte ho volbou --own.").arg(file));
  std::optional<contest::CheckResult> result = contest::CheckFrom(log, rules, *own, &memory, problem);
  if (!result) return Refuse(QString::fromStdString(problem));

  const std::optional<QString> reportFailure = PrintReport(request, log, rules, *own, *result);
  // The copy and the map are written whatever became of the report.
  const bool copyFailed =
      request.distanceOutput && WriteDistances(*request.distanceOutput, opened->bytes, log, *own) != kExitSuccess;
  const bool anyProblem = result->anyProblem;
  checked.push_back({std::move(*opened), std::move(*result), *own, file});
  if (reportFailure) return Refuse(*reportFailure);
  return copyFailed ? kExitCannotRun : anyProblem ? kExitFailure : kExitSuccess;
}

// The logs checked as the map takes them, each named by its file's name.
std::vector<map::CheckedLog> MapLogs(const std::deque<CheckedFile>& checked) {
  std::vector<map::CheckedLog> logs;
  logs.reserve(checked.size());
  for (const CheckedFile& file : checked) {
    logs.push_back({file.opened.log, file.result, file.own, QFileInfo(file.file).fileName()});
  }
  return logs;
}

// A log given twice counts once; its notes name both as they were given,
// which their file names alone may not tell apart.
std::vector<map::RepeatedLog> TellRepeatedLogs(const std::vector<map::CheckedLog>& logs,
                                               const std::deque<CheckedFile>& checked) {
  std::vector<map::RepeatedLog> repeated = map::RepeatedLogs(logs);
  for (map::RepeatedLog& log : repeated) {
    log.name = checked[log.log].file;
    log.sameAs = checked[log.sameAsLog].file;
    Complain(QStringLiteral("„%1“ je týž deník jako „%2“.").arg(log.name, log.sameAs));
  }
  return repeated;
}

// Draws the logs checked on the map and writes it.
int WriteLogMap(const LogMap& map, const std::vector<map::CheckedLog>& logs, std::vector<map::RepeatedLog> repeated,
                Rules rules) {
  map::LogLayer built = map::BuildLogLayer(logs, rules);
  built.repeated = std::move(repeated);
  const auto layer = std::make_shared<const map::LogLayer>(std::move(built));
  if (layer->contacts.empty())
    Complain(QStringLiteral("na mapě není žádné spojení: deníky nemají spojení s platným lokátorem."));
  map::MapScene scene;
  scene.own = layer->own;
  const double radiusKm = map.radiusKm.value_or(map::RadiusShowing(layer->FarthestKm()));
  if (const std::optional<QString> problem = DrawAlone([&] {
        return map::SavePicture(map.output, {layer->centre, radiusKm, {scene, layer}});
      })) {
    return Refuse(*problem);
  }
  return kExitSuccess;
}

int CheckLogs(const LogRequest& request) {
  const std::optional<Rules> rules = ParseRules(request.rules);
  if (!rules) {
    return Refuse(QStringLiteral("pravidla „%1“ neznám; platí %2.")
                      .arg(request.rules.value_or(QString()), QString::fromStdString(contest::RuleNamesInWords())));
  }
  if (request.files.size() > 1 && (request.csv || request.distanceOutput)) {
    return Refuse(QStringLiteral("--csv a --write-distance platí jen pro jeden deník."));
  }
  if (request.map && request.files.size() > static_cast<qsizetype>(map::kMaxLogs)) {
    return Refuse(QStringLiteral("na jednu mapu nakreslím nejvýše %1 deníků.").arg(map::kMaxLogs));
  }
  for (const std::optional<QString>& output :
       {request.distanceOutput, request.map ? std::optional(request.map->output) : std::nullopt}) {
    if (!output) continue;
    if (const std::optional<QString> refusal = ReplacesALog(request.files, *output)) return Refuse(*refusal);
  }
  HugePageMemory memory;
  std::deque<CheckedFile> checked;
  int status = kExitSuccess;
  for (qsizetype i = 0; i < request.files.size(); ++i) {
    if (i > 0 && !request.csv) PrintUtf8(stdout, "\n");
    status = std::max(status, CheckOneLog(request, request.files[i], *rules, memory, checked));
  }
  const std::vector<map::CheckedLog> logs = MapLogs(checked);
  std::vector<map::RepeatedLog> repeated = TellRepeatedLogs(logs, checked);
  if (request.map && !checked.empty())
    status = std::max(status, WriteLogMap(*request.map, logs, std::move(repeated), *rules));
  return status;
}

}  // namespace

QString LogHeading(const Log& log, Rules rules, const std::string& own) {
  QString heading = log.format == contest::Format::Edi ? QStringLiteral("Deník EDI") : QStringLiteral("Deník ADIF");
  if (!log.contestName.empty()) heading += QStringLiteral(" „%1“").arg(QString::fromStdString(log.contestName));
  if (!log.stationCall.empty()) heading += QStringLiteral(", stanice %1").arg(QString::fromStdString(log.stationCall));
  heading += QStringLiteral(", vlastní lokátor %1, kódování %2\nPravidla %3\n")
                 .arg(QString::fromStdString(own), EncodingName(log.encoding), RulesText(rules));
  return heading;
}

std::optional<std::string> RuleHint(const Log& log, Rules applied, const std::string& own) {
  const std::optional<Rules> fits = contest::ClaimedPointsFollow(log, applied, own);
  if (!fits) return std::nullopt;
  const std::string name(contest::Describe(*fits).name);
  return "body v deníku odpovídají pravidlům " + name + "; zkus --rules " + name + "\n";
}

int CheckLogFiles(int argc, char** argv, const LogRequest& request) {
#ifdef SIGPIPE
  // A reader that closes the pipe early (| head) must not end the program
  // before the copy is written: the failed write is told instead.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  // The map is drawn without a display, as --map draws it.
  std::optional<QCoreApplication> core;
  std::optional<QGuiApplication> gui;
  if (request.map) {
    DrawWithoutDisplay();
    gui.emplace(argc, argv);
    LoadFontsFirst();
  } else {
    core.emplace(argc, argv);
  }
  try {
    return CheckLogs(request);
  } catch (const std::bad_alloc&) {
    return Refuse(QStringLiteral("na kontrolu deníku nestačí paměť; nic nebylo zapsáno."));
  }
}

std::optional<Rules> ParseRules(const std::optional<QString>& name) {
  if (!name) return contest::kRuleTable.front().rules;
  if (name->isEmpty()) return std::nullopt;
  return contest::RulesNamed(name->toStdString());
}

}  // namespace zemlan
