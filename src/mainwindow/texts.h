// Texts shared by both windows, and the radio club's settings of the build.
#pragma once

#include "build_config.h"

#include <QString>

namespace zemlan::texts {

// The macro must expand to a string literal: QStringLiteral builds the text at compile time.
inline QString ClubUrl() { return QStringLiteral(ZEMLAN_CLUB_URL); }
inline QString AuthorMail() { return QStringLiteral(ZEMLAN_AUTHOR_MAIL); }
inline QString AuthorSign() { return QStringLiteral(ZEMLAN_AUTHOR_SIGN); }

// The compiler joins the two pieces, so the space that ends the first one keeps the words apart.
// Being inline, the constant is one object for every source file that includes the header.
inline const QString kSixCharacters = QStringLiteral(
    "  Lokátor se vždy skládá z 6 znaků, nejprve dvě písmnena, pak dvojice číslic a nakonec opět dvojice "
    "písmen...");
inline const QString kWrongCharacter =
    QStringLiteral("  Nějaký znak do lokátoru nepatří, místo čísla jsi napsal místo písmene a pod.");
inline const QString kTooLong = QStringLiteral("  Příliš dlouhý řetězec, lokátor má mít přesně 6 znaků !!!");
inline const QString kEnterNotNeeded = QStringLiteral(
    "  Klávesu ENTER není vůbec potřeba používat, stačí jen psát lokátory. Přemísťování mezi vstupy pomocí "
    "TAB nebo myši.");

}  // namespace zemlan::texts
