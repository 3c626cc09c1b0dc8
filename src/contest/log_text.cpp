/*
 * Guesses a log's encoding from its bytes, turns text into UTF-8, and splits, counts and checks
 * pieces of it. DetectEncoding looks for a UTF-16 mark first, then scans the bytes above 0x7F
 * once; whether they form UTF-8 decides before their range does. A UTF-16 log has to pass through
 * Utf16ToUtf8 as a whole, because ToUtf8 hands text marked Utf16 back as the UTF-8 it has become
 * by then. LineReader and LineCounter each keep a position in the text and move only forward.
 */
#include "log_text.h"

#include "cp1250.h"
#include "iso8859_2.h"

#include <algorithm>
#include <array>

namespace zemlan::contest {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// Plain char may be signed, and then a byte such as 0xC2 would compare as negative in the range
// checks.
unsigned char ByteValue(char c) { return static_cast<unsigned char>(c); }

// True for an empty text, so callers check the length themselves.
bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Needs digits at `at` and `at + 1`; callers check length and digits first. "0614" at 2 gives 14.
int TwoDigits(std::string_view text, std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

}  // namespace

// The text must not be empty. The lead byte sets the length and, for four leads, narrows the range
// of the second byte; later bytes need only be 0x80 to 0xBF.
std::size_t Utf8SequenceLength(std::string_view text) {
  const unsigned char lead = ByteValue(text[0]);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 with a second byte below A0 would be a code under U+0800, which has a shorter form; ED
    // with one above 9F would be a surrogate.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // F0 below 90 would be a code under U+10000, and F4 above 8F one beyond U+10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Comes before the indexing below, so a sequence cut off by the end of the text counts as none.
  if (text.size() < length) return 0;
  if (ByteValue(text[1]) < low || ByteValue(text[1]) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (ByteValue(text[i]) < 0x80 || ByteValue(text[i]) > 0xBF) return 0;
  }
  return length;
}

namespace {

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
    const unsigned char code = ByteValue(text[i]);
    if (code < 0x80) {
      ++i;
      continue;
    }
    found.any = true;
    if (code <= 0x9F) found.c1Range = true;
    // After the first failure the text can't be UTF-8, so the remaining bytes are taken singly and
    // only their range matters.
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

constexpr char32_t kReplacement = 0xFFFD;

// Encodes whatever it gets, so surrogates must be replaced beforehand. U+010D takes two bytes:
// 0xC0 | 4 is C4 and 0x80 | 0x0D is 8D.
void AppendUtf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (c >> 6)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    text.push_back(static_cast<char>(0xE0 | (c >> 12)));
    text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xF0 | (c >> 18)));
    text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return ByteValue(c) < 0x80; });
}

// The UTF-8 of a decoded code page's text, all of it in the basic plane.
std::string BasicPlaneToUtf8(std::u16string_view text) {
  std::string utf8;
  for (char16_t c : text) AppendUtf8(utf8, c);
  return utf8;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  return bytes;
}

// The lines are views into the reader's text, which must outlive them. An empty text gives one
// empty line, while "a\n" gives just "a".
std::optional<std::string_view> LineReader::Next() {
  // Tested before the count goes up, so number() stays at the last line after the end.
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
    if (line.empty() && number_ > linesBefore_ + 1) return std::nullopt;
    return line;
  }
  std::size_t endLength = 1;
  // CR LF is one line end; the comparison with `end` guards the read of the next byte.
  if (*stop == '\r' && stop + 1 != end && stop[1] == '\n') endLength = 2;
  rest_.remove_prefix(line.size() + endLength);
  if (rest_.empty()) ended_ = true;
  return line;
}

std::size_t LineCounter::LineAt(std::size_t offset) {
  const std::string_view part = text_.substr(counted_, offset - counted_);
  line_ += static_cast<std::size_t>(std::count(part.begin(), part.end(), '\n'));
  for (std::size_t cr = part.find('\r'); cr != std::string_view::npos; cr = part.find('\r', cr + 1)) {
    const std::size_t at = counted_ + cr;
    // Looks in the whole text, not in `part`, which may end between a CR and its LF.
    if (at + 1 == text_.size() || text_[at + 1] != '\n') ++line_;
  }
  counted_ = offset;
  return line_;
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
  text = TrimBlanks(text);
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  constexpr std::size_t kMaxDigits = 18;  // stays below the largest int64_t
  // The length limit comes before the sum, which therefore can't overflow. A lone "-" is empty by
  // now and is refused.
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
  if (IsUtf16(bytes)) return Encoding::Utf16;
  // The mark's own three bytes are above 0x7F and would make a plain ASCII log look like UTF-8.
  const UpperBytes upper = ExamineUpperBytes(WithoutByteOrderMark(bytes));
  if (!upper.any) return Encoding::Ascii;
  if (upper.utf8) return Encoding::Utf8;
  // Windows-1250 has letters in 0x80 to 0x9F, such as š at 0x9A, where ISO 8859-2 has only control
  // codes.
  return upper.c1Range ? Encoding::Windows1250 : Encoding::Iso8859_2;
}

bool IsUtf16(std::string_view bytes) {
  return bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark);
}

// Call it only where IsUtf16 holds: two bytes are dropped unconditionally, and any mark but FE FF
// is read as little-endian.
std::string Utf16ToUtf8(std::string_view bytes) {
  const bool bigEndian = bytes.starts_with(kUtf16BigEndianMark);
  bytes.remove_prefix(kUtf16BigEndianMark.size());
  const auto unitAt = [&](std::size_t i) {
    const auto first = static_cast<char16_t>(ByteValue(bytes[i]));
    const auto second = static_cast<char16_t>(ByteValue(bytes[i + 1]));
    return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  };
  std::string text;
  text.reserve(bytes.size());
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char16_t unit = unitAt(i);
    if (IsHighSurrogate(unit) && i + 3 < bytes.size() && IsLowSurrogate(unitAt(i + 2))) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is U+1F600.
      AppendUtf8(text, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{unitAt(i + 2)} - 0xDC00));
      i += 2;
    } else {
      // Only the unpaired surrogate is replaced; the unit after it is read on its own in the next
      // round.
      AppendUtf8(text, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : char32_t{unit});
    }
  }
  if (i < bytes.size()) AppendUtf8(text, kReplacement);
  return text;
}

std::string ToUtf8(std::string_view text, Encoding encoding) {
  // ASCII bytes mean the same in both code pages and in UTF-8, so no decoding is needed.
  if (IsAscii(text)) return std::string(text);
  switch (encoding) {
    case Encoding::Windows1250:
      return BasicPlaneToUtf8(DecodeCp1250(text));
    case Encoding::Iso8859_2:
      return BasicPlaneToUtf8(DecodeIso8859_2(text));
    case Encoding::Ascii:
    case Encoding::Utf8:
    case Encoding::Utf16:
      break;
  }
  return std::string(text);
}

}  // namespace zemlan::contest
