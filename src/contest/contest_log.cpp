/*
 * Turns a log file's bytes into a Log and words the notices gathered on the way. ReadLog settles
 * the encoding, then the format, and hands the text to one of two readers, which fill the Log
 * passed to them. TakeContact and AddNotice are the ways to add to that Log while keeping its
 * bounds and its one notice per kind. A single table gives each kind its Czech wording and its
 * damage flag, so NoticeText and IsDamaged draw on the same row.
 */
#include "contest_log.h"

#include "log_text.h"
#include "readers.h"

#include <algorithm>
#include <array>

namespace zemlan::contest {
namespace {

// A contact line of EDI has at least 14 bytes ("260606;0800;A" and its end);
// the contacts' room is reserved for as many as the bytes can hold, up to
// the bound.
constexpr std::size_t kShortestContactBytes = 14;

// What a notice says, once and counted (after a number 2 to 4, and after a
// larger one), and whether the log is damaged by it.
struct NoticeWords {
  NoticeKind kind;
  bool damage;
  // Empty where the wording must come from the notice's detail, as for TooManyContacts.
  std::string_view one;
  // Empty for a kind that is told without a count, even when it occurred more than once.
  std::string_view few;
  std::string_view many;
};

constexpr std::array<NoticeWords, 17> kNoticeWords{{
    {NoticeKind::Preamble, false, "úvod před [REG1TEST;1] přeskočen", "", ""},
    {NoticeKind::BlankLine, false, "prázdný řádek přeskočen", "prázdné řádky přeskočeny", "prázdných řádků přeskočeno"},
    {NoticeKind::HeaderLineWithoutEquals, false, "řádek hlavičky bez „=“ přeskočen",
     "řádky hlavičky bez „=“ přeskočeny", "řádků hlavičky bez „=“ přeskočeno"},
    {NoticeKind::UnknownSection, false, "neznámá sekce přeskočena", "neznámé sekce přeskočeny",
     "neznámých sekcí přeskočeno"},
    {NoticeKind::TextAfterEnd, false, "text za [END] přeskočen", "řádky textu za [END] přeskočeny",
     "řádků textu za [END] přeskočeno"},
    {NoticeKind::EmptyRecord, false, "prázdný záznam přeskočen", "prázdné záznamy přeskočeny",
     "prázdných záznamů přeskočeno"},
    {NoticeKind::CountDiffers, true, "", "sekce nesouhlasí se svým počtem spojení",
     "sekcí nesouhlasí se svým počtem spojení"},
    {NoticeKind::UnreadableCount, true, "počet spojení v [QSORecords;…] není číslo",
     "sekce nemají čitelný počet spojení", "sekcí nemá čitelný počet spojení"},
    {NoticeKind::UnreadableClaim, true, "", "součty v hlavičce nejsou celá čísla", "součtů v hlavičce není celé číslo"},
    {NoticeKind::NoRecords, true, "deník nemá sekci [QSORecords;…]: je neúplný", "", ""},
    {NoticeKind::FieldBeyondEnd, true, "pole přesahuje konec souboru: deník je useknutý, zbytek nečten", "", ""},
    {NoticeKind::RecordWithoutEnd, true, "záznam bez <EOR> na konci souboru: deník je useknutý", "", ""},
    {NoticeKind::LastLineWithoutEnd, true,
     "poslední záznam nemá konec řádku a nenásleduje ho [END;…]: deník je useknutý", "", ""},
    {NoticeKind::TagCutShort, true, "značka useknutá na konci souboru: deník je useknutý", "", ""},
    {NoticeKind::TooManyContacts, true, "", "", ""},
    {NoticeKind::TooManyUnreadable, true, "", "", ""},
    {NoticeKind::NulByte, true, "nulový bajt v textu: deník je poškozený", "", ""},
}};

// WordsOf indexes by the enum's value, so a row out of place would give a kind another's text and
// damage flag.
static_assert(InEnumOrder(kNoticeWords, &NoticeWords::kind), "kNoticeWords follows NoticeKind");

const NoticeWords& WordsOf(NoticeKind kind) { return kNoticeWords[static_cast<std::size_t>(kind)]; }

}  // namespace

std::optional<Log> ReadLog(std::string_view bytes, std::pmr::memory_resource* memory) {
  Log log(memory);
  log.encoding = DetectEncoding(bytes);
  // A UTF-16 log is read from its text in UTF-8.
  const std::string utf8 = log.encoding == Encoding::Utf16 ? Utf16ToUtf8(bytes) : std::string();
  // The text is a view into `utf8` or `bytes`, and `utf8` is gone once ReadLog returns.
  // Contact::unreadable, a view itself, must therefore not point into the text.
  const std::string_view text = log.encoding == Encoding::Utf16 ? std::string_view(utf8) : WithoutByteOrderMark(bytes);
  const std::optional<std::size_t> ediStart = EdiStart(text);
  if (!ediStart && !LooksLikeAdif(text)) return std::nullopt;
  // 1400 bytes reserve room for 101 contacts.
  log.contacts.reserve(std::min(kMaxContacts, text.size() / kShortestContactBytes + 1));
  if (ediStart) {
    ReadEdi(text, *ediStart, log);
  } else {
    ReadAdif(text, log);
    // The readers count from the text; the records' places are the file's.
    const std::size_t markLength = bytes.size() - text.size();
    // With a three-byte UTF-8 mark, an <EOR> at 100 in the text is at 103 in the file. Offsets of
    // a UTF-16 log stay those of the converted text, since no constant shift leads back to its
    // bytes.
    if (log.encoding != Encoding::Utf16) {
      for (Contact& contact : log.contacts) contact.endOfRecord += markLength;
    }
  }
  // Searched in the converted text, because in UTF-16 bytes every ASCII character has a zero byte.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    AddNotice(log, NoticeKind::NulByte, LineCounter(text).LineAt(nul));
  }
  return log;
}

void AddNotice(Log& log, NoticeKind kind, std::size_t line, std::string detail) {
  const auto same = std::find_if(log.notices.begin(), log.notices.end(),
                                 [kind](const Notice& notice) { return notice.kind == kind; });
  // A repeat only raises the count: its line and detail are dropped, so the notice keeps pointing
  // at the first occurrence.
  if (same != log.notices.end()) {
    ++same->count;
  } else {
    log.notices.push_back({kind, line, std::move(detail), 1});
  }
}

// False means that the contact was not stored and a notice says why; the reader is to stop there.
bool TakeContact(Contact contact, Log& log) {
  if (log.contacts.size() == kMaxContacts) {
    AddNotice(log, NoticeKind::TooManyContacts, contact.line,
              "víc než " + CzechNumber(kMaxContacts) + " spojení: zbytek deníku nečten");
    return false;
  }
  // Readable contacts are still taken after the 10000th unreadable one; the next unreadable one is
  // refused.
  if (!contact.unreadable.empty() && log.unreadableContacts == kMaxUnreadable) {
    AddNotice(log, NoticeKind::TooManyUnreadable, contact.line,
              "víc než " + CzechNumber(kMaxUnreadable) + " nečitelných spojení: zbytek souboru nečten");
    return false;
  }
  if (!contact.unreadable.empty()) ++log.unreadableContacts;
  log.contacts.push_back(std::move(contact));
  return true;
}

bool IsDamage(NoticeKind kind) { return WordsOf(kind).damage; }

bool IsDamaged(const Log& log) {
  return std::any_of(log.notices.begin(), log.notices.end(),
                     [](const Notice& notice) { return IsDamage(notice.kind); });
}

std::string NoticeText(const Notice& notice) {
  const NoticeWords& words = WordsOf(notice.kind);
  std::string text = "řádek " + std::to_string(notice.line);
  if (notice.count == 1 || words.few.empty()) {
    return text.append(": ").append(notice.detail.empty() ? words.one : std::string_view(notice.detail));
  }
  return text.append(" a dále: ")
      .append(CzechNumber(static_cast<std::int64_t>(notice.count)))
      .append(" ")
      .append(CzechPlural(notice.count, words.one, words.few, words.many));
}

}  // namespace zemlan::contest
