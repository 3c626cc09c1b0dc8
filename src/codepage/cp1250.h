// The program's texts are Windows-1250 bytes; the window system's are UTF-16.
// The code page's own table, the same on every system, without Qt.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zemlan {

// The byte of a UTF-16 unit, or nothing for a character that Windows-1250
// cannot hold.
std::optional<unsigned char> Cp1250Code(char16_t c);

// Windows-1250 bytes of a text; a character without a code becomes '?'.
std::string EncodeCp1250(std::u16string_view text);

// The text of Windows-1250 bytes; every byte has a character.
std::u16string DecodeCp1250(std::string_view bytes);

}  // namespace zemlan
