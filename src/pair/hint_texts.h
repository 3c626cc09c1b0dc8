// The hints the main window gives about what was typed.
#pragma once

#include <QString>

namespace zemlan::texts {

// AnswerPair gives this for any length other than six, before it looks at the characters: "JN8"
// gets this hint, not the next one.
inline const QString kSixCharacters = QStringLiteral(
    "  Lokátor se vždy skládá z 6 znaků, nejprve dvě písmnena, pak dvojice číslic a nakonec opět dvojice "
    "písmen...");
// Given once both texts have six characters and one breaks the pattern.
inline const QString kWrongCharacter =
    QStringLiteral("  Nějaký znak do lokátoru nepatří, místo čísla jsi napsal místo písmene a pod.");
inline const QString kTooLong = QStringLiteral("  Příliš dlouhý řetězec, lokátor má mít přesně 6 znaků !!!");
inline const QString kEnterNotNeeded = QStringLiteral(
    "  Klávesu ENTER není vůbec potřeba používat, stačí jen psát lokátory. Přemísťování mezi vstupy pomocí "
    "TAB nebo myši.");

}  // namespace zemlan::texts
