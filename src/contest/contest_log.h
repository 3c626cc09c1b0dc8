// A contest log as the readers find it in an EDI (REG1TEST) or ADIF file:
// the header's claims and one entry per contact line or record, read from the
// file's bytes whatever their encoding and line ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zemlan::contest {

enum class Format { Edi, Adif };

// Calls and locators are ASCII in every one of them; they differ in the
// other texts (the contest's name, the addresses).
enum class Encoding { Ascii, Utf8, Windows1250, Iso8859_2 };

struct Contact {
  std::size_t line = 0;  // where the contact line or the record begins, from 1
  // Empty for a contact the reader understood; else why the line was not.
  std::string unreadable;
  std::string date;        // YYYYMMDD, or empty
  std::string time;        // HHMM, or empty
  std::string call;        // upper case, blanks trimmed, as logged otherwise
  std::string locator;     // upper case, blanks trimmed
  std::string ownLocator;  // the record's own (ADIF MY_GRIDSQUARE), else empty
  std::string band;        // ADIF BAND, lower case; empty in EDI, whose log is one band
  std::optional<std::int64_t> claimedPoints;
  bool flaggedDuplicate = false;  // EDI's D flag
  // ADIF: where the record's <EOR> begins in the file's bytes, and whether the
  // record states a DISTANCE already.
  std::size_t endOfRecord = 0;
  bool hasDistance = false;
};

// The totals the header claims, where it has them.
struct ClaimedTotals {
  std::optional<std::int64_t> contacts;    // EDI CQSOs, first field
  std::optional<std::int64_t> points;      // EDI CQSOP
  std::optional<std::int64_t> multiplier;  // EDI CWWLs, first field
  std::optional<std::int64_t> score;       // EDI CToSc
};

// A line or part of the file that was passed over, or a disagreement within
// the file, for the operator to know.
struct Notice {
  std::size_t line = 0;
  std::string reason;  // a Czech phrase in UTF-8
};

struct Log {
  Format format = Format::Edi;
  Encoding encoding = Encoding::Ascii;
  std::string ownLocator;   // EDI PWWLo, or the first record's ADIF MY_GRIDSQUARE
  std::string contestDate;  // YYYYMMDD: EDI TDate's first day, ADIF the first record's date
  std::string contestName;  // EDI TName, in the file's own encoding
  std::string stationCall;  // EDI PCall, or ADIF STATION_CALLSIGN of the first record
  ClaimedTotals claimed;
  std::vector<Contact> contacts;
  std::vector<Notice> notices;
};

// Reads an EDI or an ADIF log, recognised by its content. Empty for bytes
// that are neither.
std::optional<Log> ReadLog(std::string_view bytes);

// How the bytes are encoded: ASCII, UTF-8 where they are valid UTF-8, else
// Windows-1250 where a byte 0x80 to 0x9F is used (ISO-8859-2 has only control
// characters there), else ISO-8859-2.
Encoding DetectEncoding(std::string_view bytes);

// The Windows-1250 bytes of an ISO-8859-2 text: the two agree on every letter
// but fifteen (Š, Ť, Ž, š, ť, ž and Polish and Slovak ones), which move.
std::string Iso8859_2ToWindows1250(std::string_view text);

}  // namespace zemlan::contest
