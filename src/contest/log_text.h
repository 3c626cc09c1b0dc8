// What both log readers need of the file's text: its lines whatever their
// ends, ASCII case, blanks, and the checks of dates, times and numbers.
#pragma once

#include "contest_log.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zemlan::contest {

// The bytes without a UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view bytes);

// Walks the lines of a text; a line ends at LF, CR LF or a lone CR, and the
// last one needs no end.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : rest_(text) {}
  // The next line without its end, or empty at the end of the text.
  std::optional<std::string_view> Next();
  std::size_t number() const { return number_; }  // of the line Next gave, from 1

 private:
  std::string_view rest_;
  std::size_t number_ = 0;
  bool ended_ = false;
};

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
