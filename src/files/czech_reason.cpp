/*
 * Turns an error code into a Czech phrase by trying sources in order. The program's own refusals
 * are recognised by their category and go to RefusalPhrase; other codes are compared with a table
 * of portable conditions, then with the disk quota error where the platform defines it. Whatever
 * is left quotes the system's message. Nothing is kept between calls.
 */
#include "czech_reason.h"

#include "file_system.h"

#include <array>
#include <cerrno>
#include <utility>

namespace zemlan {
namespace {

std::string RefusalPhrase(FileRefusal refusal, std::uint64_t readLimit) {
  switch (refusal) {
    case FileRefusal::kNotARegularFile:
      return "na tom místě není obyčejný soubor, ale složka, zařízení, roura nebo socket";
    case FileRefusal::kTooLarge:
      // The shift divides by 1048576 and drops the remainder: a limit of 67108864 gives 64 MB,
      // 1572864 gives 1 MB.
      return readLimit == 0 ? "soubor je větší, než program čte"
                            : "soubor je větší než " + std::to_string(readLimit >> 20) + " MB";
    case FileRefusal::kForeignLink:
      return "je to symbolický odkaz jiného uživatele ve složce, do které smí psát každý (jako /tmp), "
             "a takový odkaz program nenásleduje";
    case FileRefusal::kOtherOwner:
      return "soubor patří jinému uživateli a nahrazením by mu přestal patřit";
  }
  // Reached only by a number outside the enum, which yields an empty phrase.
  return {};
}

}  // namespace

std::string CzechReason(std::error_code reason, std::uint64_t readLimit) {
  // Refusals match no condition in the table, so without this branch they would end in the
  // fallback with their English message.
  if (reason.category() == FileRefusalCategory())
    return RefusalPhrase(static_cast<FileRefusal>(reason.value()), readLimit);
  // The size must equal the number of rows: a surplus element would hold a null phrase and
  // condition 0, which matches a success code.
  const std::array<std::pair<std::errc, const char*>, 27> known = {{
      {std::errc::permission_denied, "přístup odepřen"},
      {std::errc::operation_not_permitted, "operace není povolena"},
      {std::errc::read_only_file_system, "systém souborů je jen pro čtení"},
      {std::errc::no_space_on_device, "na disku není místo"},
      {std::errc::file_too_large, "soubor je na tento systém souborů příliš velký"},
      {std::errc::not_a_directory, "v cestě stojí soubor tam, kde má být složka"},
      {std::errc::is_a_directory, "na místě souboru je složka"},
      {std::errc::no_such_file_or_directory, "soubor nebo složka neexistuje"},
      {std::errc::filename_too_long, "název souboru je příliš dlouhý"},
      {std::errc::too_many_symbolic_link_levels, "symbolické odkazy tvoří smyčku"},
      {std::errc::cross_device_link, "soubor nelze přesunout na jiný systém souborů"},
      {std::errc::file_exists, "soubor už existuje"},
      {std::errc::directory_not_empty, "složka není prázdná"},
      {std::errc::device_or_resource_busy, "soubor nebo zařízení se právě používá"},
      {std::errc::text_file_busy, "soubor je právě spuštěný program"},
      {std::errc::io_error, "chyba čtení nebo zápisu na disk"},
      {std::errc::broken_pipe, "čtenář výstupu skončil dřív, než vše dočetl"},
      {std::errc::bad_file_descriptor, "výstup nebo vstup je zavřený"},
      {std::errc::too_many_files_open, "program má otevřeno příliš mnoho souborů"},
      {std::errc::too_many_files_open_in_system, "systém má otevřeno příliš mnoho souborů"},
      {std::errc::not_enough_memory, "nedostatek paměti"},
      {std::errc::no_lock_available, "zámek souboru nelze získat"},
      {std::errc::resource_unavailable_try_again, "prostředek je dočasně nedostupný"},
      {std::errc::no_such_device, "zařízení neexistuje"},
      {std::errc::no_such_device_or_address, "zařízení neexistuje"},
      {std::errc::operation_not_supported, "systém souborů tuto operaci nepodporuje"},
      {std::errc::invalid_argument, "neplatný název souboru nebo jiný údaj"},
  }};
  for (const auto& [condition, czech] : known) {
    // Compares by equivalence, not by number, so a Windows code such as ERROR_ACCESS_DENIED
    // matches permission_denied just as EACCES does.
    if (reason == condition) return czech;
  }
#ifdef EDQUOT
  // std::errc has no name for EDQUOT, so the condition is built by hand.
  if (reason == std::error_condition(EDQUOT, std::generic_category())) return "kvóta na disku je vyčerpána";
#endif
  // A success code also lands here, so pass only real failures.
  return "systém hlásí „" + reason.message() + "“";
}

}  // namespace zemlan
