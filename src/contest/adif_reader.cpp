// The ADIF reader: fields <NAME:LENGTH>value (or <NAME:LENGTH:TYPE>value),
// whose length counts bytes, records ended by <EOR>, and an optional header
// ended by <EOH>. Text between fields is ignored, as the format allows.
#include "readers.h"

#include "log_text.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace zemlan::contest {
namespace {

constexpr std::size_t kMaxNameLength = 64;

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsDigitCharacter(char c) { return c >= '0' && c <= '9'; }

// One tag: where its '<' stands, its name, and its value (empty for <EOR>
// and <EOH>, which have no length).
struct Tag {
  std::size_t begin = 0;
  std::string_view name;
  std::string_view value;
  std::size_t end = 0;  // just past the value
};

// Truncated: the value runs past the text's end; CutShort: the text ends
// inside the tag itself.
enum class TagScan { Found, NotATag, Truncated, CutShort };

// Reads the tag whose '<' stands at `begin`.
TagScan ReadTag(std::string_view text, std::size_t begin, Tag& tag) {
  std::size_t i = begin + 1;
  const std::size_t nameBegin = i;
  while (i < text.size() && i - nameBegin <= kMaxNameLength && IsNameCharacter(text[i])) ++i;
  if (i - nameBegin > kMaxNameLength) return TagScan::NotATag;
  if (i >= text.size()) return TagScan::CutShort;
  if (i == nameBegin) return TagScan::NotATag;
  tag.begin = begin;
  tag.name = text.substr(nameBegin, i - nameBegin);
  if (text[i] == '>') {
    tag.value = {};
    tag.end = i + 1;
    return TagScan::Found;
  }
  if (text[i] != ':') return TagScan::NotATag;
  const std::size_t digitsBegin = ++i;
  while (i < text.size() && IsDigitCharacter(text[i])) ++i;
  const std::size_t digits = i - digitsBegin;
  if (i >= text.size()) return TagScan::CutShort;
  if (digits == 0) return TagScan::NotATag;
  // An optional data type after a second colon.
  if (text[i] == ':') {
    ++i;
    while (i < text.size() && IsNameCharacter(text[i])) ++i;
  }
  if (i >= text.size()) return TagScan::CutShort;
  if (text[i] != '>') return TagScan::NotATag;
  // A length of any number of digits is read only as far as it could still
  // fit the text: beyond that it runs past the end, whatever it says.
  std::size_t length = 0;
  for (std::size_t d = digitsBegin; d < digitsBegin + digits && length <= text.size(); ++d)
    length = length * 10 + static_cast<std::size_t>(text[d] - '0');
  const std::size_t valueBegin = i + 1;
  if (length > text.size() - valueBegin) return TagScan::Truncated;
  tag.value = text.substr(valueBegin, length);
  tag.end = valueBegin + length;
  return TagScan::Found;
}

// The fields of one record that the check uses.
struct Record {
  std::size_t line = 0;
  bool empty = true;
  std::string_view call, date, time, locator, ownLocator, band, stationCall;
  bool hasDistance = false;
};

void Take(Record& record, const Tag& tag) {
  record.empty = false;
  const std::string_view value = TrimBlanks(tag.value);
  if (EqualsIgnoringCase(tag.name, "CALL")) record.call = value;
  if (EqualsIgnoringCase(tag.name, "QSO_DATE")) record.date = value;
  if (EqualsIgnoringCase(tag.name, "TIME_ON")) record.time = value;
  if (EqualsIgnoringCase(tag.name, "GRIDSQUARE")) record.locator = value;
  if (EqualsIgnoringCase(tag.name, "MY_GRIDSQUARE")) record.ownLocator = value;
  if (EqualsIgnoringCase(tag.name, "BAND")) record.band = value;
  if (EqualsIgnoringCase(tag.name, "STATION_CALLSIGN")) record.stationCall = value;
  if (EqualsIgnoringCase(tag.name, "DISTANCE")) record.hasDistance = true;
}

std::string_view Problem(const Record& record) {
  if (record.call.empty()) return "chybí značka (CALL)";
  if (record.date.empty()) return "chybí datum (QSO_DATE)";
  if (!IsDate(record.date)) return "chybné datum";
  if (record.time.empty()) return "chybí čas (TIME_ON)";
  // TIME_ON has four or six digits; the seconds do not matter.
  if ((record.time.size() != 4 && record.time.size() != 6) || !IsTime(record.time.substr(0, 4))) return "chybný čas";
  if (record.locator.empty()) return "chybí lokátor (GRIDSQUARE)";
  return {};
}

std::string LowerCaseBand(std::string_view band, Encoding encoding) {
  std::string lower(band);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return ToUtf8(lower, encoding);
}

Contact ToContact(const Record& record, std::size_t endOfRecord, Encoding encoding) {
  Contact contact;
  contact.line = record.line;
  contact.endOfRecord = endOfRecord;
  contact.hasDistance = record.hasDistance;
  contact.unreadable = Problem(record);
  if (!contact.unreadable.empty()) return contact;
  contact.date = record.date;
  contact.time = record.time.substr(0, 4);
  contact.call = UpperText(ToUtf8(record.call, encoding));
  contact.locator = ToUtf8(AsciiUpper(record.locator), encoding);
  contact.ownLocator = ToUtf8(AsciiUpper(record.ownLocator), encoding);
  contact.band = LowerCaseBand(record.band, encoding);
  return contact;
}

// What the records tell about the whole log: the own locator, the station
// and the band of the first record that names them, also one that cannot be
// read (its contact is then told as such, not the log as one without its own
// locator), and the date of the first readable one.
void TakeLogDetails(const Record& record, const Contact& contact, Log& log) {
  if (log.ownLocator.empty() && !record.ownLocator.empty())
    log.ownLocator = ToUtf8(AsciiUpper(record.ownLocator), log.encoding);
  if (log.stationCall.empty() && !record.stationCall.empty())
    log.stationCall = UpperText(ToUtf8(record.stationCall, log.encoding));
  if (log.band.empty() && !record.band.empty()) log.band = LowerCaseBand(record.band, log.encoding);
  if (log.contestDate.empty() && contact.unreadable.empty()) log.contestDate = contact.date;
}

}  // namespace

bool LooksLikeAdif(std::string_view text) {
  std::size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    Tag tag;
    if (ReadTag(text, at, tag) == TagScan::Found &&
        (EqualsIgnoringCase(tag.name, "EOR") || EqualsIgnoringCase(tag.name, "EOH")))
      return true;
    ++at;
  }
  return false;
}

void ReadAdif(std::string_view text, Log& log) {
  log.format = Format::Adif;
  LineCounter lines(text);
  Record record;
  std::size_t at = 0;
  while (at < text.size()) {
    const char* found = static_cast<const char*>(std::memchr(text.data() + at, '<', text.size() - at));
    if (found == nullptr) break;
    at = static_cast<std::size_t>(found - text.data());
    Tag tag;
    const TagScan scan = ReadTag(text, at, tag);
    if (scan == TagScan::Truncated) {
      AddNotice(log, NoticeKind::FieldBeyondEnd, lines.LineAt(at));
      record = {};
      break;
    }
    if (scan == TagScan::CutShort) {
      AddNotice(log, NoticeKind::TagCutShort, lines.LineAt(at));
      break;
    }
    if (scan == TagScan::NotATag) {
      ++at;
      continue;
    }
    at = tag.end;
    if (EqualsIgnoringCase(tag.name, "EOH")) {
      record = {};  // what came before was the header
    } else if (EqualsIgnoringCase(tag.name, "EOR") && record.empty) {
      AddNotice(log, NoticeKind::EmptyRecord, lines.LineAt(tag.begin));
    } else if (EqualsIgnoringCase(tag.name, "EOR")) {
      Contact contact = ToContact(record, tag.begin, log.encoding);
      TakeLogDetails(record, contact, log);
      if (!TakeContact(std::move(contact), log)) return;
      record = {};
    } else {
      if (record.empty) record.line = lines.LineAt(tag.begin);
      Take(record, tag);
    }
  }
  if (!record.empty) AddNotice(log, NoticeKind::RecordWithoutEnd, record.line);
}

}  // namespace zemlan::contest
