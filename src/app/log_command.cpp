#include "log_command.h"

#include "adif_distance.h"
#include "codepage.h"
#include "contest_log.h"
#include "contest_rules.h"
#include "czech_reason.h"
#include "file_path.h"
#include "file_system.h"
#include "huge_pages.h"
#include "locator.h"
#include "report.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

namespace zemlan {
namespace {

using contest::Log;
using contest::Rules;

constexpr int kAllAgree = 0;
constexpr int kProblemsFound = 1;
constexpr int kCannotCheck = 2;
// The report could not be written (a closed pipe, a full disk): the answer
// did not reach its reader, whatever it was.
constexpr int kReportNotWritten = 2;

// Larger files are refused before they are read: a log of 100,000 contacts
// has about 6 MB.
constexpr std::uint64_t kMaxLogBytes = std::uint64_t{64} << 20;
constexpr std::size_t kNoticesShown = 20;

// Texts of the reports are UTF-8; the terminal gets them in its own encoding,
// which Qt takes to be UTF-8 on every system but Windows. Answers the
// system's reason where the stream took not all of it.
std::error_code PrintUtf8(std::FILE* stream, std::string_view text) {
#ifdef _WIN32
  const QByteArray local = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLocal8Bit();
  const std::string_view bytes(local.constData(), static_cast<std::size_t>(local.size()));
#else
  const std::string_view bytes = text;
#endif
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size()) return {};
  return {errno, std::generic_category()};
}

// The report on standard output: after the first write that fails, the rest
// is dropped, and the reason kept for the end.
class ReportOutput {
 public:
  void Print(std::string_view text) {
    if (!failure_) failure_ = PrintUtf8(stdout, text);
  }
  // Flushes what is left; the reason of the first failure, if any.
  std::error_code Finish() {
    if (!failure_ && std::fflush(stdout) != 0) failure_ = {errno, std::generic_category()};
    return failure_;
  }

 private:
  std::error_code failure_;
};

int Refuse(const QString& message) {
  std::fputs(QStringLiteral("zemlan: %1\n").arg(message).toLocal8Bit().constData(), stderr);
  return kCannotCheck;
}

// Why the log was not read, as the user reads it.
QString ReadProblem(const QString& name, const FileRead& read) {
  if (read.missing) return QStringLiteral("„%1“ neexistuje.").arg(name);
  if (read.folder) return QStringLiteral("„%1“ je složka, ne deník.").arg(name);
  if (read.error == FileRefusal::kNotARegularFile) {
    return QStringLiteral("„%1“ není obyčejný soubor (je to roura, zařízení nebo soket); deník čtu jen ze souboru.")
        .arg(name);
  }
  if (read.error == FileRefusal::kTooLarge) {
    return QStringLiteral("„%1“ je příliš velký: deník čtu jen do %2 MB.").arg(name).arg(kMaxLogBytes >> 20);
  }
  return QStringLiteral("„%1“ nelze přečíst: %2.").arg(name, QString::fromStdString(CzechReason(read.error)));
}

// The whole log, or the message why it cannot be read. Only a regular file
// is opened: a FIFO would wait for a writer, a device would never end.
std::optional<std::string> ReadLogFile(const QString& name, QString& problem) {
  FileRead read = ReadFile(FilePath(name), nullptr, kMaxLogBytes);
  if (!read.missing && !read.error) return std::move(read.content);
  problem = ReadProblem(name, read);
  return std::nullopt;
}

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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

QString RulesText(Rules rules) {
  return rules == Rules::Iaru ? QStringLiteral(
                                    "IARU: vzdálenost středů čtverců po 111,2 km na stupeň oblouku, "
                                    "body = celé km dolů + 1")
                              : QStringLiteral(
                                    "provozní aktiv: body po prstencích velkých čtverců, násobič = "
                                    "velké čtverce, platí 08:00–11:00 UTC dne závodu");
}

QString Heading(const Log& log, Rules rules, const std::string& own) {
  QString heading = log.format == contest::Format::Edi ? QStringLiteral("Deník EDI") : QStringLiteral("Deník ADIF");
  if (!log.contestName.empty()) heading += QStringLiteral(" „%1“").arg(FromUtf8(log.contestName));
  if (!log.stationCall.empty()) heading += QStringLiteral(", stanice %1").arg(FromUtf8(log.stationCall));
  heading += QStringLiteral(", vlastní lokátor %1, kódování %2\nPravidla %3\n")
                 .arg(FromUtf8(own), EncodingName(log.encoding), RulesText(rules));
  return heading;
}

// The own locator the rule works from, in UTF-8 as the log's texts: --own,
// normalised as the window reads a locator, else the log's.
std::optional<std::string> OwnLocator(const LogRequest& request, const Log& log) {
  const std::string own =
      request.ownLocator ? FromCp1250(NormalizeLocator(ToCp1250(*request.ownLocator))).toStdString() : log.ownLocator;
  if (own.empty()) return std::nullopt;
  return own;
}

std::optional<Rules> ParseRules(const QString& name) {
  if (name.isEmpty() || name == QStringLiteral("iaru")) return Rules::Iaru;
  if (name == QStringLiteral("pa")) return Rules::Pa;
  return std::nullopt;
}

// Whether OUT names the log itself, also through a link.
bool NamesTheLog(const LogRequest& request) {
  std::error_code error;
  return std::filesystem::equivalent(FilePath(request.file), FilePath(*request.distanceOutput), error);
}

// Writes the copy with the distances.
int WriteDistances(const LogRequest& request, const std::string& bytes, const Log& log, const std::string& own) {
  const QString& output = *request.distanceOutput;
  const contest::WithDistances copy = contest::AddDistances(bytes, log, own);
  if (const std::error_code error = ReplaceFile(FilePath(output), copy.bytes)) {
    return Refuse(QStringLiteral("„%1“ se nepodařilo zapsat (%2); nic nebylo zapsáno.")
                      .arg(output, QString::fromStdString(CzechReason(error))));
  }
  std::fputs(QStringLiteral("zemlan: do „%1“ zapsáno %2 vzdáleností (DISTANCE, km jako v okně).\n")
                 .arg(output)
                 .arg(copy.added)
                 .toLocal8Bit()
                 .constData(),
             stderr);
  return kAllAgree;
}

// The report: the heading, the contacts and the totals on standard output
// (with --csv the contacts alone, the rest on standard error), then what was
// passed over on standard error. Answers why standard output failed, if it did.
std::error_code PrintReport(const LogRequest& request, const Log& log, Rules rules, const std::string& own,
                            const contest::CheckResult& result) {
  ReportOutput out;
  const auto toOut = [&out](std::string_view piece) { out.Print(piece); };
  const std::string heading = Heading(log, rules, own).toStdString();
  if (request.csv) {
    contest::WriteCsvReport(log, result, toOut);
    PrintUtf8(stderr, heading);
    PrintUtf8(stderr, contest::TotalsTable(log, result));
  } else {
    out.Print(heading);
    contest::WriteContactTable(log, result, toOut);
    out.Print("\n");
    out.Print(contest::TotalsTable(log, result));
  }
  const std::error_code failure = out.Finish();
  const std::string notices = contest::NoticeLines(log, kNoticesShown);
  if (!notices.empty()) {
    PrintUtf8(stderr, "Přeskočeno a upozornění:\n");
    PrintUtf8(stderr, notices);
  }
  if (contest::IsDamaged(log)) PrintUtf8(stderr, "Deník není celý nebo nesouhlasí sám se sebou; nelze ho potvrdit.\n");
  return failure;
}

int CheckReadableLog(const LogRequest& request) {
  const std::optional<Rules> rules = ParseRules(request.rules);
  if (!rules) return Refuse(QStringLiteral("pravidla „%1“ neznám; platí iaru nebo pa.").arg(request.rules));
  QString problem;
  const std::optional<std::string> bytes = ReadLogFile(request.file, problem);
  if (!bytes) return Refuse(problem);
  HugePageMemory memory;
  const std::optional<Log> log = contest::ReadLog(*bytes, &memory);
  if (!log) {
    return Refuse(QStringLiteral("„%1“ není deník EDI ani ADIF: v prvních 8 KiB nemá řádek začínající [REG1TEST;1] "
                                 "a nikde značku <EOR>.")
                      .arg(request.file));
  }
  if (request.distanceOutput && log->format != contest::Format::Adif) {
    return Refuse(QStringLiteral("--write-distance doplňuje vzdálenosti jen do deníku ADIF."));
  }
  if (request.distanceOutput && log->encoding == contest::Encoding::Utf16) {
    return Refuse(
        QStringLiteral("--write-distance doplňuje vzdálenosti jen do deníku ADIF v jednobajtovém kódování "
                       "nebo v UTF-8, ne v UTF-16."));
  }
  if (request.distanceOutput && NamesTheLog(request)) {
    return Refuse(QStringLiteral("„%1“ je sám kontrolovaný deník; ten se nikdy nepřepisuje, zvolte jiný výstup.")
                      .arg(*request.distanceOutput));
  }
  const std::optional<std::string> own = OwnLocator(request, *log);
  if (!own) return Refuse(QStringLiteral("deník neuvádí vlastní lokátor; zadejte ho volbou --own."));
  if (!contest::OwnLocatorFits(*rules, *own)) {
    return Refuse(QStringLiteral("vlastní lokátor „%1“ pro tato pravidla neplatí: IARU potřebuje lokátor o 6 znacích, "
                                 "provozní aktiv aspoň velký čtverec (4 znaky).")
                      .arg(FromUtf8(*own)));
  }

  const contest::CheckResult result = contest::CheckLog(*log, *rules, *own, &memory);
  const std::error_code reportFailure = PrintReport(request, *log, *rules, *own, result);
  // The copy is written whatever became of the report.
  const bool copyFailed = request.distanceOutput && WriteDistances(request, *bytes, *log, *own) != kAllAgree;
  if (reportFailure) {
    Refuse(QStringLiteral("zprávu o kontrole se nepodařilo vypsat na standardní výstup (%1).")
               .arg(QString::fromStdString(CzechReason(reportFailure))));
    return kReportNotWritten;
  }
  if (copyFailed) return kCannotCheck;
  return result.anyProblem ? kProblemsFound : kAllAgree;
}

}  // namespace

int CheckLogFile(const LogRequest& request) {
#ifdef SIGPIPE
  // A reader that closes the pipe early (| head) must not end the program
  // before the copy is written: the failed write is told instead.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  try {
    return CheckReadableLog(request);
  } catch (const std::bad_alloc&) {
    return Refuse(QStringLiteral("na kontrolu deníku nestačí paměť; nic nebylo zapsáno."));
  }
}

}  // namespace zemlan
