#include "cp1250.h"

#include "central_european.h"

#include <algorithm>
#include <array>

namespace zemlan {
namespace {

// The characters of the bytes 0x80 to 0xFF in Windows-1250, as Debian's
// iconv and Python decode them: its own up to 0xBF, then the letters it
// shares with ISO-8859-2. The five bytes that the code page leaves
// without a character (0x81, 0x83, 0x88, 0x90, 0x98) stand for the C1 control
// of the same number, as Windows itself decodes them, so that every byte
// comes back from a round trip. Below 0x80 the code page is ASCII.
constexpr auto kUpperHalf = codepage_detail::WithSharedLetters(std::array<char16_t, 64>{
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
});

constexpr char16_t kFirstUpperCode = 0x80;
static_assert(kFirstUpperCode + kUpperHalf.size() == 0x100);

char16_t Character(unsigned char code) {
  return code < kFirstUpperCode ? char16_t{code} : kUpperHalf[code - kFirstUpperCode];
}

}  // namespace

std::optional<unsigned char> Cp1250Code(char16_t c) {
  if (c < kFirstUpperCode) return static_cast<unsigned char>(c);
  const auto found = std::find(kUpperHalf.begin(), kUpperHalf.end(), c);
  if (found == kUpperHalf.end()) return std::nullopt;
  return static_cast<unsigned char>(kFirstUpperCode + (found - kUpperHalf.begin()));
}

std::string EncodeCp1250(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t c : text) bytes.push_back(static_cast<char>(Cp1250Code(c).value_or('?')));
  return bytes;
}

std::u16string DecodeCp1250(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (char byte : bytes) text.push_back(Character(static_cast<unsigned char>(byte)));
  return text;
}

}  // namespace zemlan
