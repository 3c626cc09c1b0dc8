#include "settings_failure.h"

#include "file_system.h"

#include <array>
#include <utility>

namespace zemlan {
namespace {

QString Path(const std::filesystem::path& file) { return QString::fromStdU16String(file.u16string()); }

QString Details(const std::filesystem::path& file, std::error_code reason) {
  return QStringLiteral("\nTýká se: %1\nDůvod: %2.").arg(Path(file), CzechReason(reason));
}

}  // namespace

QString CzechReason(std::error_code reason) {
  if (reason == FileRefusal::kNotARegularFile)
    return QStringLiteral("na tom místě není obyčejný soubor, ale složka, zařízení, roura nebo socket");
  if (reason == FileRefusal::kTooLarge) return QStringLiteral("soubor je větší než %1 MB").arg(kMaxFileSize >> 20);
  const std::array<std::pair<std::errc, const char*>, 9> known = {{
      {std::errc::permission_denied, "přístup odepřen"},
      {std::errc::operation_not_permitted, "operace není povolena"},
      {std::errc::read_only_file_system, "systém souborů je jen pro čtení"},
      {std::errc::no_space_on_device, "na disku není místo"},
      {std::errc::not_a_directory, "v cestě stojí soubor tam, kde má být složka"},
      {std::errc::is_a_directory, "na místě souboru je složka"},
      {std::errc::no_such_file_or_directory, "soubor nebo složka neexistuje"},
      {std::errc::too_many_symbolic_link_levels, "symbolické odkazy tvoří smyčku"},
      {std::errc::io_error, "chyba čtení nebo zápisu na disk"},
  }};
  for (const auto& [condition, czech] : known) {
    if (reason == condition) return QString::fromUtf8(czech);
  }
  return QStringLiteral("systém hlásí „%1“").arg(QString::fromLocal8Bit(reason.message()));
}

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
