#include "czech_reason.h"

#include "file_system.h"

#include <array>
#include <utility>

namespace zemlan {
namespace {

std::string RefusalPhrase(FileRefusal refusal, std::uint64_t readLimit) {
  switch (refusal) {
    case FileRefusal::kNotARegularFile:
      return "na tom místě není obyčejný soubor, ale složka, zařízení, roura nebo socket";
    case FileRefusal::kTooLarge:
      return readLimit == 0 ? "soubor je větší, než program čte"
                            : "soubor je větší než " + std::to_string(readLimit >> 20) + " MB";
    case FileRefusal::kForeignLink:
      return "je to symbolický odkaz jiného uživatele ve složce, do které smí psát každý (jako /tmp), "
             "a takový odkaz program nenásleduje";
    case FileRefusal::kOtherOwner:
      return "soubor patří jinému uživateli a nahrazením by mu přestal patřit";
  }
  return {};
}

}  // namespace

std::string CzechReason(std::error_code reason, std::uint64_t readLimit) {
  if (reason.category() == FileRefusalCategory())
    return RefusalPhrase(static_cast<FileRefusal>(reason.value()), readLimit);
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
    if (reason == condition) return czech;
  }
  return "systém hlásí „" + reason.message() + "“";
}

}  // namespace zemlan
