/*
 * Picks Czech plural forms, groups digits and raises letters, each as a stateless function of its
 * arguments. UpperText works in two passes: AsciiUpper first, then a scan that decodes each
 * two-byte UTF-8 sequence, looks it up through UpperOf and writes the result back in place.
 */
#include "czech_text.h"

#include "ascii_text.h"

#include <algorithm>
#include <iterator>

namespace zemlan {
namespace {

// The lower-case letters beyond ASCII of Windows-1250 and ISO-8859-2, with
// their upper case, as code points; by the lower case.
struct LetterCase {
  char16_t lower;
  char16_t upper;
};
// Entries must stay in ascending order of `lower`, because UpperOf searches by halves.
constexpr LetterCase kLetterCases[] = {
    {0xE1, 0xC1},   {0xE2, 0xC2},   {0xE4, 0xC4},   {0xE7, 0xC7},   {0xE9, 0xC9},   {0xEB, 0xCB},   {0xED, 0xCD},
    {0xEE, 0xCE},   {0xF3, 0xD3},   {0xF4, 0xD4},   {0xF6, 0xD6},   {0xFA, 0xDA},   {0xFC, 0xDC},   {0xFD, 0xDD},
    {0x103, 0x102}, {0x105, 0x104}, {0x107, 0x106}, {0x10D, 0x10C}, {0x10F, 0x10E}, {0x111, 0x110}, {0x119, 0x118},
    {0x11B, 0x11A}, {0x13A, 0x139}, {0x13E, 0x13D}, {0x142, 0x141}, {0x144, 0x143}, {0x148, 0x147}, {0x151, 0x150},
    {0x155, 0x154}, {0x159, 0x158}, {0x15B, 0x15A}, {0x15F, 0x15E}, {0x161, 0x160}, {0x163, 0x162}, {0x165, 0x164},
    {0x16F, 0x16E}, {0x171, 0x170}, {0x17A, 0x179}, {0x17C, 0x17B}, {0x17E, 0x17D},
};

// The upper case of a code point of two UTF-8 bytes, or the code point.
char16_t UpperOf(char16_t code) {
  const auto found = std::lower_bound(std::begin(kLetterCases), std::end(kLetterCases), code,
                                      [](const LetterCase& letter, char16_t c) { return letter.lower < c; });
  // lower_bound stops at the first entry not below the code, which may be a different letter,
  // hence the equality test.
  return found != std::end(kLetterCases) && found->lower == code ? found->upper : code;
}

}  // namespace

CzechPluralForm CzechPluralOf(std::uint64_t count) {
  if (count == 1) return CzechPluralForm::One;
  return count >= 2 && count <= 4 ? CzechPluralForm::Few : CzechPluralForm::Many;
}

// The result is a view of one of the arguments, so the caller's text must outlive it.
std::string_view CzechPlural(std::uint64_t count, std::string_view one, std::string_view few, std::string_view many) {
  switch (CzechPluralOf(count)) {
    case CzechPluralForm::One:
      return one;
    case CzechPluralForm::Few:
      return few;
    case CzechPluralForm::Many:
      break;
  }
  return many;
}

std::string CzechNumber(std::int64_t number) {
  const std::string digits = std::to_string(number);
  const std::size_t sign = number < 0 ? 1 : 0;
  std::string grouped = digits.substr(0, sign);
  for (std::size_t i = sign; i < digits.size(); ++i) {
    // A space goes in where a multiple of three digits remains, but never before the first digit:
    // -1234 gives "-1 234", while -123 stays whole.
    if (i > sign && (digits.size() - i) % 3 == 0) grouped.push_back(' ');
    grouped.push_back(digits[i]);
  }
  return grouped;
}

}  // namespace zemlan

namespace zemlan {

std::string UpperText(std::string_view utf8) {
  std::string upper = AsciiUpper(utf8);
  for (std::size_t i = 0; i + 1 < upper.size(); ++i) {
    const auto lead = static_cast<unsigned char>(upper[i]);
    const auto trail = static_cast<unsigned char>(upper[i + 1]);
    // Only two-byte sequences hold the letters of the table.
    if ((lead & 0xE0) != 0xC0 || (trail & 0xC0) != 0x80) continue;
    // Five bits of the lead and six of the trail make the code point: ž, bytes C5 BE, is 0x17E,
    // raised to 0x17D and written back as C5 BD. Both cases take two bytes, so the length never
    // changes.
    const char16_t raised = UpperOf(static_cast<char16_t>(((lead & 0x1F) << 6) | (trail & 0x3F)));
    upper[i] = static_cast<char>(0xC0 | (raised >> 6));
    upper[i + 1] = static_cast<char>(0x80 | (raised & 0x3F));
    // Steps over the trail byte, which has been dealt with.
    ++i;
  }
  return upper;
}

}  // namespace zemlan
