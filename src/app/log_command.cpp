#include "log_command.h"

#include "adif_distance.h"
#include "codepage.h"
#include "contest_log.h"
#include "contest_rules.h"
#include "czech_reason.h"
#include "file_path.h"
#include "file_system.h"
#include "locator.h"
#include "report.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace zemlan {
namespace {

using contest::Log;
using contest::Rules;

constexpr int kAllAgree = 0;
constexpr int kProblemsFound = 1;
constexpr int kCannotCheck = 2;

// Larger files are refused before they are read: a log of 100,000 contacts
// has about 6 MB.
constexpr std::uint64_t kMaxLogBytes = std::uint64_t{64} << 20;
constexpr std::size_t kNoticesShown = 20;

// Texts of the reports are UTF-8; the terminal gets them in its own encoding,
// which Qt takes to be UTF-8 on every system but Windows.
void PrintUtf8(std::FILE* stream, std::string_view text) {
#ifdef _WIN32
  const QByteArray local = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLocal8Bit();
  std::fwrite(local.constData(), 1, static_cast<std::size_t>(local.size()), stream);
#else
  std::fwrite(text.data(), 1, text.size(), stream);
#endif
}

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

// The contest's name in the log's own encoding, as Qt's text.
QString DecodedText(const std::string& bytes, contest::Encoding encoding) {
  switch (encoding) {
    case contest::Encoding::Ascii:
    case contest::Encoding::Utf8:
      return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    case contest::Encoding::Windows1250:
      return FromCp1250(bytes);
    case contest::Encoding::Iso8859_2:
      return FromCp1250(contest::Iso8859_2ToWindows1250(bytes));
  }
  return {};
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
  if (!log.contestName.empty()) heading += QStringLiteral(" „%1“").arg(DecodedText(log.contestName, log.encoding));
  if (!log.stationCall.empty()) heading += QStringLiteral(", stanice %1").arg(FromCp1250(log.stationCall));
  heading += QStringLiteral(", vlastní lokátor %1, kódování %2\nPravidla %3\n")
                 .arg(FromCp1250(own), EncodingName(log.encoding), RulesText(rules));
  return heading;
}

// The own locator the rule works from: --own, else the log's, normalised as
// the window reads a locator.
std::optional<std::string> OwnLocator(const LogRequest& request, const Log& log) {
  const std::string own = request.ownLocator ? NormalizeLocator(ToCp1250(*request.ownLocator)) : log.ownLocator;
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

}  // namespace

int CheckLogFile(const LogRequest& request) {
  const std::optional<Rules> rules = ParseRules(request.rules);
  if (!rules) return Refuse(QStringLiteral("pravidla „%1“ neznám; platí iaru nebo pa.").arg(request.rules));
  QString problem;
  const std::optional<std::string> bytes = ReadLogFile(request.file, problem);
  if (!bytes) return Refuse(problem);
  const std::optional<Log> log = contest::ReadLog(*bytes);
  if (!log)
    return Refuse(
        QStringLiteral("„%1“ není deník EDI ani ADIF: nezačíná [REG1TEST;1] a nemá značku <EOR>.").arg(request.file));
  if (request.distanceOutput && log->format != contest::Format::Adif) {
    return Refuse(QStringLiteral("--write-distance doplňuje vzdálenosti jen do deníku ADIF."));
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
                      .arg(FromCp1250(*own)));
  }

  const contest::CheckResult result = contest::CheckLog(*log, *rules, *own);
  const std::string heading = Heading(*log, *rules, *own).toStdString();
  if (request.csv) {
    contest::WriteCsvReport(*log, result, [](std::string_view piece) { PrintUtf8(stdout, piece); });
    PrintUtf8(stderr, heading);
    PrintUtf8(stderr, contest::TotalsTable(*log, result));
  } else {
    PrintUtf8(stdout, heading);
    contest::WriteContactTable(*log, result, [](std::string_view piece) { PrintUtf8(stdout, piece); });
    PrintUtf8(stdout, "\n");
    PrintUtf8(stdout, contest::TotalsTable(*log, result));
  }
  std::fflush(stdout);
  const std::string notices = contest::NoticeLines(*log, kNoticesShown);
  if (!notices.empty()) {
    PrintUtf8(stderr, "Přeskočeno a upozornění:\n");
    PrintUtf8(stderr, notices);
  }

  if (request.distanceOutput && WriteDistances(request, *bytes, *log, *own) != kAllAgree) return kCannotCheck;
  return result.anyProblem ? kProblemsFound : kAllAgree;
}

}  // namespace zemlan
