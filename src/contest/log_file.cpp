/*
 * Turns a path into a parsed log, and a parsed log into a check result, with refusals worded in
 * Czech for the user. OpenLog reads the file within the size limit, then parses it; CheckFrom
 * tests the locator against the rules before the check runs. Both return empty on refusal and
 * write the problem text only then.
 */
#include "log_file.h"

#include "czech_reason.h"
#include "file_system.h"

namespace zemlan::contest {
namespace {

std::string Quoted(std::string_view name) { return "„" + std::string(name) + "“"; }

// Tests run from the specific to the general: a missing file first, then the kinds of refusal with
// their own wording, and last the system's reason for the rest.
std::string ReadProblem(std::string_view name, const FileRead& read) {
  if (read.missing) return Quoted(name) + " neexistuje.";
  if (read.folder) return Quoted(name) + " je složka, ne deník.";
  if (read.error == FileRefusal::kNotARegularFile) {
    return Quoted(name) + " není obyčejný soubor (je to roura, zařízení nebo soket); deník čtu jen ze souboru.";
  }
  if (read.error == FileRefusal::kTooLarge) {
    // Shifting by 20 bits turns bytes into megabytes: 67108864 gives 64, so the message follows
    // the constant.
    return Quoted(name) + " je příliš velký: deník čtu jen do " + std::to_string(kMaxLogBytes >> 20) + " MB.";
  }
  return Quoted(name) + " nelze přečíst: " + CzechReason(read.error) + ".";
}

// "IARU potřebuje lokátor o 6 znacích, provozní aktiv aspoň velký čtverec (4 znaky)".
std::string EachRuleNeeds() {
  std::string text;
  for (const RuleDescription& rule : kRuleTable) {
    if (!text.empty()) text.append(", ");
    text.append(rule.title).append(text.empty() ? " potřebuje " : " ").append(LocatorNeedWords(rule.locator));
  }
  return text;
}

}  // namespace

std::optional<OpenedLog> OpenLog(const std::filesystem::path& path, std::string_view shownName,
                                 std::pmr::memory_resource* memory, std::string& problem) {
  FileRead read = ReadFile(path, nullptr, kMaxLogBytes);
  if (read.missing || read.error) {
    problem = ReadProblem(shownName, read);
    return std::nullopt;
  }
  // Empty here means that the bytes were read but no known log format was found in them.
  std::optional<Log> log = ReadLog(read.content, memory);
  if (!log) {
    problem = Quoted(shownName) + " není deník EDI ani ADIF: v prvních " + std::to_string(kEdiStartBound / 1024) +
              " KiB nemá řádek začínající [REG1TEST;1] a nikde značku <EOR>.";
    return std::nullopt;
  }
  OpenedLog opened(memory);
  opened.bytes = std::move(read.content);
  opened.log = std::move(*log);
  return opened;
}

std::optional<CheckResult> CheckFrom(const Log& log, Rules rules, std::string_view ownLocator,
                                     std::pmr::memory_resource* memory, std::string& problem) {
  // Refused before CheckLog, so the check never starts from a locator that the rules cannot use.
  if (!OwnLocatorFits(rules, ownLocator)) {
    problem = "vlastní lokátor " + Quoted(ownLocator) + " pro tato pravidla neplatí: " + EachRuleNeeds() + ".";
    return std::nullopt;
  }
  return CheckLog(log, rules, ownLocator, memory);
}

}  // namespace zemlan::contest
