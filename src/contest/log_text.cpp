#include "log_text.h"

#include <algorithm>
#include <array>

namespace zemlan::contest {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

unsigned char Code(char c) { return static_cast<unsigned char>(c); }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int TwoDigits(std::string_view text, std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

// The length of the UTF-8 sequence that starts at the text's front, or 0
// where it is not one (overlong forms, surrogates and codes beyond U+10FFFF
// included).
std::size_t Utf8SequenceLength(std::string_view text) {
  const unsigned char lead = Code(text[0]);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (Code(text[1]) < low || Code(text[1]) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (Code(text[i]) < 0x80 || Code(text[i]) > 0xBF) return 0;
  }
  return length;
}

// Of the bytes above 0x7F: whether all form UTF-8, and whether any lies in
// 0x80 to 0x9F.
struct UpperBytes {
  bool any = false;
  bool utf8 = true;
  bool c1Range = false;
};

UpperBytes ExamineUpperBytes(std::string_view text) {
  UpperBytes found;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char code = Code(text[i]);
    if (code < 0x80) {
      ++i;
      continue;
    }
    found.any = true;
    if (code <= 0x9F) found.c1Range = true;
    const std::size_t length = found.utf8 ? Utf8SequenceLength(text.substr(i)) : 0;
    if (length == 0) {
      found.utf8 = false;
      ++i;
    } else {
      i += length;
    }
  }
  return found;
}

// ISO-8859-2 bytes whose letter Windows-1250 keeps elsewhere, and where.
constexpr std::array<std::pair<unsigned char, unsigned char>, 15> kMovedLetters{{
    {0xA1, 0xA5},  // Ą
    {0xA5, 0xBC},  // Ľ
    {0xA6, 0x8C},  // Ś
    {0xA9, 0x8A},  // Š
    {0xAB, 0x8D},  // Ť
    {0xAC, 0x8F},  // Ź
    {0xAE, 0x8E},  // Ž
    {0xB1, 0xB9},  // ą
    {0xB5, 0xBE},  // ľ
    {0xB6, 0x9C},  // ś
    {0xB7, 0xA1},  // ˇ
    {0xB9, 0x9A},  // š
    {0xBB, 0x9D},  // ť
    {0xBC, 0x9F},  // ź
    {0xBE, 0x9E},  // ž
}};

}  // namespace

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  return bytes;
}

std::optional<std::string_view> LineReader::Next() {
  if (ended_) return std::nullopt;
  ++number_;
  const char* begin = rest_.data();
  const char* const end = begin + rest_.size();
  // memchr for both ends would scan a long line twice; one pass finds either.
  const char* stop = std::find_if(begin, end, [](char c) { return c == '\n' || c == '\r'; });
  const std::string_view line(begin, static_cast<std::size_t>(stop - begin));
  if (stop == end) {
    ended_ = true;
    // A text that ends with a line end has no further, empty line.
    if (line.empty() && number_ > 1) return std::nullopt;
    return line;
  }
  std::size_t endLength = 1;
  if (*stop == '\r' && stop + 1 != end && stop[1] == '\n') endLength = 2;
  rest_.remove_prefix(line.size() + endLength);
  if (rest_.empty()) ended_ = true;
  return line;
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  }
  return upper;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
  text = TrimBlanks(text);
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  constexpr std::size_t kMaxDigits = 18;  // stays below the largest int64_t
  if (text.empty() || text.size() > kMaxDigits || !AllDigits(text)) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return negative ? -value : value;
}

bool IsDate(std::string_view text) {
  if (text.size() != 8 || !AllDigits(text)) return false;
  const int month = TwoDigits(text, 4);
  const int day = TwoDigits(text, 6);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool IsTime(std::string_view text) {
  return text.size() == 4 && AllDigits(text) && TwoDigits(text, 0) <= 23 && TwoDigits(text, 2) <= 59;
}

Encoding DetectEncoding(std::string_view bytes) {
  const UpperBytes upper = ExamineUpperBytes(WithoutByteOrderMark(bytes));
  if (!upper.any) return Encoding::Ascii;
  if (upper.utf8) return Encoding::Utf8;
  return upper.c1Range ? Encoding::Windows1250 : Encoding::Iso8859_2;
}

std::string Iso8859_2ToWindows1250(std::string_view text) {
  std::string converted(text);
  for (char& c : converted) {
    for (const auto& [iso, windows] : kMovedLetters) {
      if (Code(c) == iso) {
        c = static_cast<char>(windows);
        break;
      }
    }
  }
  return converted;
}

}  // namespace zemlan::contest
