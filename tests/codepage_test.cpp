#include "codepage.h"
#include "iso8859_2.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

#include <set>

using zemlan::FromCp1250;
using zemlan::IsCp1250Character;
using zemlan::ToCp1250;

namespace {

std::string EveryByte() {
  std::string bytes;
  for (int code = 0; code < 256; ++code) bytes.push_back(static_cast<char>(code));
  return bytes;
}

TEST(Codepage, EveryByteComesBackFromARoundTrip) {
  const QString text = FromCp1250(EveryByte());
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(ToCp1250(text), EveryByte());
  EXPECT_EQ(std::set<QChar>(text.begin(), text.end()).size(), 256u) << "two bytes share a character";
  for (QChar c : text) EXPECT_TRUE(IsCp1250Character(c)) << std::hex << static_cast<int>(c.unicode());
}

// ICU's table, which the program no longer uses, as a second opinion on every
// byte that the code page defines.
TEST(Codepage, AgreesWithIcuWhereTheCodePageDefinesTheByte) {
  QStringDecoder icu("windows-1250");
  ASSERT_TRUE(icu.isValid());
  for (int code = 0; code < 256; ++code) {
    const char byte = static_cast<char>(code);
    const QString expected = icu.decode(QByteArrayView(&byte, 1));
    const QChar ours = FromCp1250(std::string_view(&byte, 1)).front();
    if (expected == QString(QChar::ReplacementCharacter))
      EXPECT_EQ(ours.unicode(), code) << "an undefined byte stands for the C1 control of its number: " << code;
    else
      EXPECT_EQ(QString(ours), expected) << "byte " << code;
  }
}

// The contest logs' other code page: every byte has ICU's character, the
// Czech letters that it places apart from Windows-1250 included.
TEST(Codepage, Iso8859_2AgreesWithIcuOnEveryByte) {
  QStringDecoder icu("ISO-8859-2");
  ASSERT_TRUE(icu.isValid());
  const std::u16string ours = zemlan::DecodeIso8859_2(EveryByte());
  ASSERT_EQ(ours.size(), 256u);
  for (int code = 0; code < 256; ++code) {
    const char byte = static_cast<char>(code);
    EXPECT_EQ(QString(QChar(ours[static_cast<std::size_t>(code)])), icu.decode(QByteArrayView(&byte, 1)))
        << "byte " << code;
  }
  EXPECT_EQ(QString::fromStdU16String(zemlan::DecodeIso8859_2("\xA9\xBB"
                                                              "astn\xFD \xAElu\xBBou\xE8k\xFD k\xF9\xF2 \xA9\xAB\xAE")),
            QStringLiteral("Šťastný Žluťoučký kůň ŠŤŽ"));
}

TEST(Codepage, CzechTextsHaveTheirWindowsBytes) {
  EXPECT_EQ(ToCp1250(QStringLiteral("Název expedice, QTH, výška nad mořem ....")),
            "N\xE1zev expedice, QTH, v\xFD\x9Aka nad mo\370em ....");
  EXPECT_EQ(ToCp1250(QStringLiteral("ĚŠČŘŽÝÁÍÉ ěščřžýáíé Ůů Ťť Ďď Ňň €„“")),
            "\xCC\x8A\xC8\xD8\x8E\xDD\xC1\xCD\xC9 \xEC\x9A\xE8\xF8\x9E\xFD\xE1\xED\xE9 \xD9\xF9 \x8D\x9D \xCF\xEF "
            "\xD2\xF2 \x80\x84\x93");
}

TEST(Codepage, ACharacterOutsideTheCodePageIsRefused) {
  const char16_t outside[] = {
      0x0080,  // the C1 control whose byte is the euro sign
      0x009A,  // the C1 control whose byte is š
      0x00E0,  // à, a Latin-1 letter that Central Europe does without
      0x0416,  // Cyrillic Ж
      0x20AD,  // the character after the euro sign
      0xFFFD,  // the replacement character
      0xD83D,  // half of an emoji
  };
  for (const char16_t c : outside) {
    EXPECT_FALSE(IsCp1250Character(QChar(c))) << std::hex << static_cast<int>(c);
    EXPECT_EQ(ToCp1250(QString(QChar(c))), "?") << std::hex << static_cast<int>(c);
  }
  EXPECT_EQ(ToCp1250(QStringLiteral("à la JO70GQ")), "? la JO70GQ");
}

}  // namespace
