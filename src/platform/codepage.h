// The program's texts are Windows-1250 bytes; Qt's are UTF-16. These convert
// between the two for the characters that Windows-1250 can hold.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace zemlan {

// Windows-1250 bytes of a text; a character without a code becomes '?'.
std::string ToCp1250(const QString& text);

// The text of Windows-1250 bytes; every byte has a character.
QString FromCp1250(std::string_view bytes);

// True for a character that Windows-1250 can hold.
bool IsCp1250Character(QChar c);

}  // namespace zemlan
