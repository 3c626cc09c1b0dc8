/*
 * Converts through one pair of tables, built at first use by decoding each of the 256 byte values.
 * Both directions come from the same decoding, so they agree with each other.
 */
#include "codepage.h"

#include <QHash>
#include <QStringDecoder>

#include <array>

namespace zemlan {
namespace {

struct CodePage {
  std::array<QChar, 256> toUnicode{};
  QHash<char16_t, unsigned char> fromUnicode;

  CodePage() {
    QStringDecoder decoder("windows-1250");
    for (int code = 0; code < 256; ++code) {
      const char byte = static_cast<char>(code);
      const QString decoded = decoder.decode(QByteArrayView(&byte, 1));
      // Bytes without a character in the code page decode to the replacement character.
      const QChar c = decoded.size() == 1 ? decoded.front() : QChar::ReplacementCharacter;
      toUnicode[static_cast<std::size_t>(code)] = c;
      // Undecodable bytes stay out of the reverse table, so the replacement character is converted
      // to '?' and not to one of them.
      if (c != QChar::ReplacementCharacter) fromUnicode.insert(c.unicode(), static_cast<unsigned char>(code));
    }
  }
};

const CodePage& Cp1250() {
  static const CodePage table;
  return table;
}

}  // namespace

std::string ToCp1250(const QString& text) {
  const CodePage& table = Cp1250();
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) bytes.push_back(static_cast<char>(table.fromUnicode.value(c.unicode(), '?')));
  return bytes;
}

QString FromCp1250(std::string_view bytes) {
  const CodePage& table = Cp1250();
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  // char may be signed, so without the cast a byte from 0x80 up could give a negative index.
  for (char byte : bytes) text.append(table.toUnicode[static_cast<unsigned char>(byte)]);
  return text;
}

bool IsCp1250Character(QChar c) { return Cp1250().fromUnicode.contains(c.unicode()); }

}  // namespace zemlan
