// What both log readers need of the file's text: its lines whatever their
// ends, its encodings, ASCII case, blanks, and the checks of dates, times and
// numbers.
#pragma once

#include "contest_log.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zemlan::contest {

// The bytes without a UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view bytes);

// Whether the bytes begin with a UTF-16 byte-order mark, either order.
bool IsUtf16(std::string_view bytes);

// The text of UTF-16 bytes (after their byte-order mark) in UTF-8; a unit
// that is no character, and an odd last byte, become U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes);

// A text of the log in UTF-8, from bytes in the given encoding (UTF-8 for
// Ascii, Utf8 and the UTF-8 text of a UTF-16 log).
std::string ToUtf8(std::string_view text, Encoding encoding);

// The length of the UTF-8 sequence that starts at the text's front, or 0
// where it is not one (overlong forms, surrogates and codes beyond U+10FFFF
// included).
std::size_t Utf8SequenceLength(std::string_view text);

// The Czech form that follows a number: after 1, after 2 to 4, after any other.
std::string_view CzechPlural(std::uint64_t count, std::string_view one, std::string_view few, std::string_view many);

// The number with its thousands grouped by spaces, as Czech writes it:
// "8 388 608".
std::string CzechNumber(std::int64_t number);

// Walks the lines of a text; a line ends at LF, CR LF or a lone CR, and the
// last one needs no end.
class LineReader {
 public:
  // The text's first line has the number linesBefore + 1.
  explicit LineReader(std::string_view text, std::size_t linesBefore = 0)
      : rest_(text), linesBefore_(linesBefore), number_(linesBefore) {}
  // The next line without its end, or empty at the end of the text.
  std::optional<std::string_view> Next();
  std::size_t number() const { return number_; }  // of the line Next gave, from 1

 private:
  std::string_view rest_;
  std::size_t linesBefore_;
  std::size_t number_;
  bool ended_ = false;
};

// Counts lines as LineReader does (LF, CR LF or a lone CR end one), forward
// through the text only.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}
  // The number of the line, from 1, on which the byte at the offset stands.
  std::size_t LineAt(std::size_t offset);

 private:
  std::string_view text_;
  std::size_t counted_ = 0;
  std::size_t line_ = 1;
};

// How a value of an enumeration reads in a report's Czech text and in CSV:
// a row of a table indexed by the enumeration.
template <typename Enum>
struct EnumWords {
  Enum value;
  std::string_view czech;
  std::string_view csv;
};

// Whether a table's rows, indexed by an enumeration, stand in its order: row
// i for the value i.
template <typename Row, std::size_t kRows, typename Enum>
constexpr bool InEnumOrder(const std::array<Row, kRows>& rows, Enum Row::*key) {
  for (std::size_t i = 0; i < kRows; ++i) {
    if (static_cast<std::size_t>(rows[i].*key) != i) return false;
  }
  return true;
}

std::string_view TrimBlanks(std::string_view text);
std::string AsciiUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

// A whole number of up to 18 digits, perhaps with a leading minus; blanks
// around it are allowed. Empty for anything else.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

// YYYYMMDD with a month 01 to 12 and a day 01 to 31.
bool IsDate(std::string_view text);

// HHMM with hours 00 to 23 and minutes 00 to 59.
bool IsTime(std::string_view text);

}  // namespace zemlan::contest
