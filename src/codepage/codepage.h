// The code page for Qt's strings: the windows, the map and the command line
// convert between QString and the program's Windows-1250 bytes through these.
#pragma once

#include "cp1250.h"

#include <QString>

namespace zemlan {

// Windows-1250 bytes of a text; a character without a code becomes '?'.
inline std::string ToCp1250(const QString& text) {
  return EncodeCp1250(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

// The text of Windows-1250 bytes; every byte has a character.
inline QString FromCp1250(std::string_view bytes) {
  const std::u16string text = DecodeCp1250(bytes);
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// True for a character that Windows-1250 can hold.
inline bool IsCp1250Character(QChar c) { return Cp1250Code(c.unicode()).has_value(); }

}  // namespace zemlan
