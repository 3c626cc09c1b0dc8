// A contest log as the readers find it in an EDI (REG1TEST) or ADIF file:
// the header's claims and one entry per contact line or record, read from the
// file's bytes whatever their encoding and line ends, its texts in UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zemlan::contest {

enum class Format { Edi, Adif };

// Calls and locators are ASCII in nearly every log; the encodings differ in
// the other texts (the contest's name, the addresses). A UTF-16 log (with its
// byte-order mark) is read from its text in UTF-8.
enum class Encoding { Ascii, Utf8, Windows1250, Iso8859_2, Utf16 };

// Where ReadLog looks for [REG1TEST;1] at the start of a line: some loggers
// write lines of their own before it.
inline constexpr std::size_t kEdiStartBound = std::size_t{8} * 1024;

// ReadLog keeps at most this many contacts; a log with more is told as not
// read whole. No contest log comes near it, and it bounds the memory that a
// file of millions of short lines could take.
inline constexpr std::size_t kMaxContacts = 150000;

// ReadLog stops after this many lines or records it cannot read: a file of
// them is no log, and each would cost the memory of a contact.
inline constexpr std::size_t kMaxUnreadable = 10000;

struct Contact {
  std::size_t line = 0;  // where the contact line or the record begins, from 1
  // Empty for a contact the reader understood; else why the line was not.
  std::string_view unreadable;
  std::string date;        // YYYYMMDD, or empty
  std::string time;        // HHMM, or empty
  std::string call;        // letters raised (UpperText), blanks trimmed, as logged otherwise
  std::string locator;     // ASCII letters raised, blanks trimmed
  std::string ownLocator;  // the record's own (ADIF MY_GRIDSQUARE), else empty
  std::string band;        // ADIF BAND, lower case; empty in EDI, whose log is one band
  std::optional<std::int64_t> claimedPoints;
  bool flaggedDuplicate = false;  // EDI's D flag
  // The exchange as an EDI line holds it, blanks trimmed (of the report
  // received only whether there is one); an ADIF record leaves `hasExchange`
  // unset and the serials empty.
  bool hasExchange = false;
  bool reportReceived = false;
  std::string sentSerial;
  std::string receivedSerial;
  // ADIF: where the record's <EOR> begins in the file's bytes, and whether the
  // record states a DISTANCE already.
  bool hasDistance = false;
  std::size_t endOfRecord = 0;
};

// A total that the header claims: not stated, a whole number, or a text that
// is none (then `unreadable`).
struct Claim {
  std::optional<std::int64_t> number;
  bool unreadable = false;
};

// The totals the header claims, where it has them.
struct ClaimedTotals {
  Claim contacts;    // EDI CQSOs, first field
  Claim points;      // EDI CQSOP
  Claim multiplier;  // EDI CWWLs, first field
  Claim score;       // EDI CToSc
};

// What a reader passed over or found wrong. The kinds from CountDiffers on
// mean that the log is not whole or does not agree with itself.
enum class NoticeKind {
  Preamble,
  BlankLine,
  HeaderLineWithoutEquals,
  UnknownSection,
  TextAfterEnd,
  EmptyRecord,
  CountDiffers,
  UnreadableCount,
  UnreadableClaim,
  NoRecords,
  FieldBeyondEnd,
  RecordWithoutEnd,
  LastLineWithoutEnd,
  TagCutShort,
  TooManyContacts,
  TooManyUnreadable,
  NulByte,  // a NUL in the text: what a write cut by a crash leaves
};

// A kind of notice where it first occurred, and how often it did.
struct Notice {
  NoticeKind kind = NoticeKind::BlankLine;
  std::size_t line = 0;
  std::string detail;  // of the first occurrence, for the kinds that have one
  std::size_t count = 1;
};

struct Log {
  explicit Log(std::pmr::memory_resource* memory = std::pmr::get_default_resource()) : contacts(memory) {}

  Format format = Format::Edi;
  Encoding encoding = Encoding::Ascii;
  std::string ownLocator;   // EDI PWWLo, or the first record's ADIF MY_GRIDSQUARE
  std::string contestDate;  // YYYYMMDD: EDI TDate's first day, ADIF the first record's date
  std::string contestName;  // EDI TName
  std::string stationCall;  // EDI PCall, or ADIF STATION_CALLSIGN of the first record
  std::string band;         // EDI PBand ("144 MHz"), or ADIF BAND of the first record ("2m")
  std::string category;     // EDI PSect ("SINGLE"), else empty
  ClaimedTotals claimed;
  std::pmr::vector<Contact> contacts;
  std::size_t unreadableContacts = 0;  // of the contacts, those the reader could not understand
  std::vector<Notice> notices;         // one per kind, in the order they first occurred
};

// Reads an EDI or an ADIF log, recognised by its content: EDI where a line
// within the first kEdiStartBound bytes begins with [REG1TEST, else ADIF
// where an <EOR> or <EOH> tag stands. Empty for bytes that are neither. The
// contacts' memory comes from `memory`.
std::optional<Log> ReadLog(std::string_view bytes,
                           std::pmr::memory_resource* memory = std::pmr::get_default_resource());

// How the bytes are encoded: UTF-16 where they begin with its byte-order
// mark, ASCII, UTF-8 where they are valid UTF-8, else Windows-1250 where a
// byte 0x80 to 0x9F is used (ISO-8859-2 has only control characters there),
// else ISO-8859-2.
Encoding DetectEncoding(std::string_view bytes);

// Records the notice, or counts it where one of its kind is there already.
void AddNotice(Log& log, NoticeKind kind, std::size_t line, std::string detail = {});

// Whether a notice says that the log is not whole or does not agree with
// itself (a count, a total that cannot be read).
bool IsDamage(NoticeKind kind);
bool IsDamaged(const Log& log);

// The notice in Czech (UTF-8), "řádek 5: prázdný řádek přeskočen", or for a
// repeated one "řádek 5 a dále: 8 388 608 prázdných řádků přeskočeno".
std::string NoticeText(const Notice& notice);

}  // namespace zemlan::contest
