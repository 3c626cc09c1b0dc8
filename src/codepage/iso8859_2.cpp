#include "iso8859_2.h"

#include "central_european.h"

namespace zemlan {
namespace {

// The characters of the bytes 0xA0 to 0xFF; below 0xA0 the codes are those
// of Unicode.
constexpr unsigned char kFirstUpperCode = 0xA0;
constexpr auto kUpperPart = codepage_detail::WithSharedLetters(std::array<char16_t, 32>{
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7,  // A0
    0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B,  // A8
    0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,  // B0
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C,  // B8
});
static_assert(kFirstUpperCode + kUpperPart.size() == 0x100);

}  // namespace

std::u16string DecodeIso8859_2(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    text.push_back(code < kFirstUpperCode ? char16_t{code} : kUpperPart[code - kFirstUpperCode]);
  }
  return text;
}

}  // namespace zemlan
