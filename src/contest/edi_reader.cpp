// The EDI (REG1TEST) reader: a header of KEY=value lines, then the contact
// lines under [QSORecords;N], fields separated by ';'.
#include "readers.h"

#include "log_text.h"

#include <algorithm>
#include <array>
#include <string>

namespace zemlan::contest {
namespace {

// The fields of a contact line, counted from 0.
enum Field : std::size_t {
  // Positions 3, 4, 8 and 11 to 13 are left out because nothing here reads them. The splitter
  // takes its length from kDuplicateFlag, so a field added beyond 14 must also raise
  // Fields::kRead, or indexing it yields an empty text.
  kDate = 0,
  kTime = 1,
  kCall = 2,
  kSentSerial = 5,
  kReceivedReport = 6,
  kReceivedSerial = 7,
  kLocator = 9,
  kClaimedPoints = 10,
  kDuplicateFlag = 14,
};

// Reading starts in Header, and a bracketed line switches the state. Lines under Ignored are
// dropped without a notice. AfterEnd is final: no later line leads out of it.
enum class Section { Header, Records, Ignored, AfterEnd };

// The fields of a line; what follows the last field the check reads stays
// unsplit.
struct Fields {
  // 14 + 1 = 15 slots, indexes 0 to 14.
  static constexpr std::size_t kRead = kDuplicateFlag + 1;
  std::array<std::string_view, kRead> field{};
  std::size_t count = 0;

  // The field, or empty where the line has fewer.
  std::string_view operator[](std::size_t index) const { return index < count ? field[index] : std::string_view(); }
};

// Cuts at each ';' and trims each piece. The fields are views into the line, so the text must
// outlive them. A trailing separator still yields a field: "a;b;" gives three, the last empty. The
// loop bound keeps count from passing the array's end on longer lines.
Fields SplitFields(std::string_view line) {
  Fields fields;
  while (fields.count < Fields::kRead) {
    const auto separator = line.find(';');
    fields.field[fields.count++] = TrimBlanks(line.substr(0, separator));
    if (separator == std::string_view::npos) break;
    line.remove_prefix(separator + 1);
  }
  return fields;
}

// The first of the ';'-separated parts of a header value, as a number; a
// text that is none is told.
Claim ReadClaim(std::string_view key, std::string_view value, std::size_t number, Log& log) {
  // Only the part before the first ';' counts, so "123;4" claims 123; without a ';' find returns
  // npos and substr takes the whole value. The notice quotes the full value, converted to UTF-8.
  Claim claim;
  claim.number = ParseWholeNumber(value.substr(0, value.find(';')));
  claim.unreadable = !claim.number;
  if (claim.unreadable) {
    AddNotice(log, NoticeKind::UnreadableClaim, number,
              std::string(key).append("=").append(ToUtf8(value, log.encoding)).append(": součet není celé číslo"));
  }
  return claim;
}

// Why a contact line cannot be read, or empty where it can.
std::string_view Problem(const Fields& fields) {
  // The first failing test names the reason, so later faults in the same line go untold. The
  // returned texts are literals, so the view stays valid. Locator and serials are not examined
  // here, and such a line still counts as readable.
  if (fields.count < 3) return "chybí datum, čas nebo značka";
  // The length is tested first so that only a six-digit form gets the century: "260606" becomes
  // "20260606" before IsDate sees it.
  if (fields[kDate].size() != 6 || !IsDate(std::string("20").append(fields[kDate]))) return "chybné datum";
  if (!IsTime(fields[kTime])) return "chybný čas";
  if (fields[kCall].empty()) return "chybí značka";
  const std::string_view claimed = fields[kClaimedPoints];
  // Empty points are allowed and mean that nothing was claimed; only a text that is no number
  // makes the line unreadable.
  if (!claimed.empty() && !ParseWholeNumber(claimed)) return "body nejsou číslo";
  return {};
}

// An unreadable line still yields a contact, holding just its line number and the reason. The
// caller hands it on like any other, so the line is not lost from the log.
Contact ReadContactLine(std::string_view line, std::size_t number, Encoding encoding) {
  const Fields fields = SplitFields(line);
  Contact contact;
  contact.line = number;
  contact.unreadable = Problem(fields);
  if (!contact.unreadable.empty()) return contact;
  // Dates of this century: the field has two digits of the year.
  contact.date = std::string("20").append(fields[kDate]);
  contact.time = fields[kTime];
  contact.call = UpperText(ToUtf8(fields[kCall], encoding));
  contact.locator = ToUtf8(AsciiUpper(fields[kLocator]), encoding);
  contact.claimedPoints = ParseWholeNumber(fields[kClaimedPoints]);
  contact.flaggedDuplicate = EqualsIgnoringCase(fields[kDuplicateFlag], "D");
  contact.hasExchange = true;
  contact.sentSerial = ToUtf8(AsciiUpper(fields[kSentSerial]), encoding);
  contact.reportReceived = !fields[kReceivedReport].empty();
  contact.receivedSerial = ToUtf8(AsciiUpper(fields[kReceivedSerial]), encoding);
  return contact;
}

// Splits at the first '=', so a value may itself contain one. Keys match in any letter case,
// unknown keys pass silently, and a repeated key overwrites the earlier value. Texts are converted
// with log.encoding, which must be set before the header is read.
void ReadHeaderLine(std::string_view line, std::size_t number, Log& log) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) {
    AddNotice(log, NoticeKind::HeaderLineWithoutEquals, number);
    return;
  }
  const std::string_view key = TrimBlanks(line.substr(0, equals));
  const std::string_view value = TrimBlanks(line.substr(equals + 1));
  if (EqualsIgnoringCase(key, "PWWLo")) log.ownLocator = ToUtf8(AsciiUpper(value), log.encoding);
  if (EqualsIgnoringCase(key, "TName")) log.contestName = ToUtf8(value, log.encoding);
  if (EqualsIgnoringCase(key, "PCall")) log.stationCall = UpperText(ToUtf8(value, log.encoding));
  if (EqualsIgnoringCase(key, "PBand")) log.band = ToUtf8(value, log.encoding);
  if (EqualsIgnoringCase(key, "PSect")) log.category = ToUtf8(value, log.encoding);
  if (EqualsIgnoringCase(key, "TDate")) {
    const std::string_view first = TrimBlanks(value.substr(0, value.find(';')));
    // Of "20260606;20260607" the first date is taken. An invalid one leaves contestDate as it was.
    if (IsDate(first)) log.contestDate = first;
  }
  if (EqualsIgnoringCase(key, "CQSOs")) log.claimed.contacts = ReadClaim(key, value, number, log);
  if (EqualsIgnoringCase(key, "CQSOP")) log.claimed.points = ReadClaim(key, value, number, log);
  if (EqualsIgnoringCase(key, "CWWLs")) log.claimed.multiplier = ReadClaim(key, value, number, log);
  if (EqualsIgnoringCase(key, "CToSc")) log.claimed.score = ReadClaim(key, value, number, log);
}

// The records section's own count of contacts, and where it was stated.
struct PromisedCount {
  std::size_t line = 0;
  std::optional<std::int64_t> count;
  std::size_t found = 0;
};

// Runs once a records section is over. With [QSORecords;120] and 118 contact lines the notice
// tells both numbers, placed at the section's opening line rather than where the count fell short.
void CompareCount(const PromisedCount& promised, Log& log) {
  if (!promised.count) {
    AddNotice(log, NoticeKind::UnreadableCount, promised.line);
  } else if (*promised.count != static_cast<std::int64_t>(promised.found)) {
    AddNotice(log, NoticeKind::CountDiffers, promised.line,
              "sekce slibuje " + CzechNumber(*promised.count) + " spojení, má " +
                  CzechNumber(static_cast<std::int64_t>(promised.found)) + " " +
                  std::string(CzechPlural(promised.found, "řádek", "řádky", "řádků")));
  }
}

// Sections are matched by prefix, so what follows the name does not matter. A new records section
// resets the promise and the tally, so the caller must compare the previous section before calling
// this.
Section EnterSection(std::string_view line, std::size_t number, PromisedCount& promised, Log& log) {
  if (StartsWithIgnoringCase(line, "[QSORecords")) {
    const auto separator = line.find(';');
    const auto close = line.find(']');
    promised = {number, std::nullopt, 0};
    if (separator != std::string_view::npos && close != std::string_view::npos && separator < close) {
      // In "[QSORecords;123]" the separator is at 11 and the bracket at 15, so 15 - 11 - 1 = 3
      // characters are read from 12. Without both marks in that order the count stays empty, which
      // CompareCount reports as unreadable.
      promised.count = ParseWholeNumber(line.substr(separator + 1, close - separator - 1));
    }
    return Section::Records;
  }
  if (StartsWithIgnoringCase(line, "[END")) return Section::AfterEnd;
  if (StartsWithIgnoringCase(line, "[Remarks")) return Section::Ignored;
  if (StartsWithIgnoringCase(line, "[REG1TEST")) return Section::Header;
  AddNotice(log, NoticeKind::UnknownSection, number);
  return Section::Ignored;
}

// Whether the line runs to the text's end, without a line end of its own.
bool EndsTheText(std::string_view line, std::string_view text) {
  // Compares addresses, so the line must be a view into this same text.
  return line.data() + line.size() == text.data() + text.size();
}

}  // namespace

std::optional<std::size_t> EdiStart(std::string_view text) {
  LineReader lines(text);
  while (const auto line = lines.Next()) {
    const auto begin = static_cast<std::size_t>(line->data() - text.data());
    // The bound applies to where a line begins; the search ends at the first line starting at or
    // beyond it. The offset returned is the line's start, before any leading blanks.
    if (begin >= kEdiStartBound) break;
    if (StartsWithIgnoringCase(TrimBlanks(*line), "[REG1TEST")) return begin;
  }
  return std::nullopt;
}

void ReadEdi(std::string_view text, std::size_t start, Log& log) {
  log.format = Format::Edi;
  const std::string_view preamble = text.substr(0, start);
  // The number of lines before the start, handed to the main reader below so that notices carry
  // line numbers of the whole file.
  const std::size_t preambleLines = LineCounter(preamble).LineAt(start) - 1;
  LineReader skipped(preamble);
  while (const auto line = skipped.Next()) {
    if (!TrimBlanks(*line).empty()) {
      AddNotice(log, NoticeKind::Preamble, 1,
                "úvod před [REG1TEST;1] přeskočen (do řádku " + std::to_string(preambleLines) + ")");
      break;
    }
  }
  Section section = Section::Header;
  PromisedCount promised;
  bool anyRecords = false;
  std::string_view lastRecord;
  LineReader lines(text.substr(start), preambleLines);
  while (const auto raw = lines.Next()) {
    const std::string_view line = TrimBlanks(*raw);
    const std::size_t number = lines.number();
    if (line.empty()) {
      if (section == Section::Records) AddNotice(log, NoticeKind::BlankLine, number);
      continue;
    }
    // Tested before the bracket check, so a section heading after [END cannot reopen the records.
    if (section == Section::AfterEnd) {
      AddNotice(log, NoticeKind::TextAfterEnd, number);
      continue;
    }
    if (line.starts_with('[')) {
      if (section == Section::Records) CompareCount(promised, log);
      section = EnterSection(line, number, promised, log);
      anyRecords = anyRecords || section == Section::Records;
      continue;
    }
    if (section == Section::Header) ReadHeaderLine(line, number, log);
    if (section == Section::Records) {
      // When TakeContact returns false, reading ends at once, without the closing notices below.
      if (!TakeContact(ReadContactLine(line, number, log.encoding), log)) return;
      ++promised.found;
      // Keeps the raw line, since trimmed trailing blanks would make it end short of the text's
      // end.
      lastRecord = *raw;
    }
  }
  // A logger ends each record's line; a file that stops inside the last one,
  // with no [END;…] after it, may have lost its further fields and records.
  if (!lastRecord.empty() && EndsTheText(lastRecord, text)) {
    AddNotice(log, NoticeKind::LastLineWithoutEnd, lines.number());
  }
  // Covers records that run to the end of the text; a section closed by another heading was
  // already compared in the loop.
  if (section == Section::Records) CompareCount(promised, log);
  if (!anyRecords) AddNotice(log, NoticeKind::NoRecords, lines.number());
}

}  // namespace zemlan::contest
