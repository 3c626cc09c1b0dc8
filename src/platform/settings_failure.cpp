/*
 * Composes the Czech messages for a settings file that was not saved or not read. Both end in the
 * file name and the reason, which Details adds.
 */
#include "settings_failure.h"

#include "czech_reason.h"

namespace zemlan {
namespace {

QString Path(const std::filesystem::path& file) { return QString::fromStdU16String(file.u16string()); }

QString Details(const std::filesystem::path& file, std::error_code reason) {
  // One call fills both places in a single pass, so a "%2" inside the file name stays as it is.
  return QStringLiteral("\nTýká se: %1\nDůvod: %2.")
      .arg(Path(file), QString::fromStdString(CzechReason(reason, kMaxIniFileSize)));
}

}  // namespace

QString SaveFailureMessage(const QString& what, const IniWriteError& refused) {
  return what + QStringLiteral(" se nepodařilo uložit.") + Details(refused.file(), refused.reason());
}

QString ReadFailureMessage(const std::filesystem::path& file, std::error_code reason) {
  return QStringLiteral(
             "Soubor s nastavením se nenačetl. Program začíná s výchozím nastavením a tento soubor "
             "nepřepíše.") +
         Details(file, reason);
}

}  // namespace zemlan
