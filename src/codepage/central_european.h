// What the two Central European code pages share: from 0xC0 to 0xFF,
// Windows-1250 and ISO-8859-2 hold the same letters in the same places.
// Inside the code page library only.
#pragma once

#include <array>

namespace zemlan::codepage_detail {

inline constexpr unsigned char kFirstSharedLetter = 0xC0;

// The characters of the bytes 0xC0 to 0xFF in both code pages.
inline constexpr std::array<char16_t, 64> kSharedLetters{
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// A code page's upper part: its own characters up to 0xBF, then the shared
// letters.
template <std::size_t kOwn>
constexpr std::array<char16_t, kOwn + 64> WithSharedLetters(const std::array<char16_t, kOwn>& own) {
  std::array<char16_t, kOwn + 64> all{};
  for (std::size_t i = 0; i < kOwn; ++i) all[i] = own[i];
  for (std::size_t i = 0; i < kSharedLetters.size(); ++i) all[kOwn + i] = kSharedLetters[i];
  return all;
}

}  // namespace zemlan::codepage_detail
