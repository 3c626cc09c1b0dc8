// ISO-8859-2, the other Central European code page that contest logs come
// in, from the program's own table, without Qt.
#pragma once

#include <string>
#include <string_view>

namespace zemlan {

// The text of ISO-8859-2 bytes; every byte has a character (below 0xA0 the
// one of the same number).
std::u16string DecodeIso8859_2(std::string_view bytes);

}  // namespace zemlan
