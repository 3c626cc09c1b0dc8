// The radio club and the author, as the build names them: the club's address
// in the caption, the by-line and the about dialog, the author's sign in the
// by-line and the about dialog. The caption and the reference stations'
// default callsigns spell the sign as the design does ("Zorbek QZ-7").
#pragma once

#include "build_config.h"

#include <QString>

namespace zemlan::club {

inline QString Url() { return QStringLiteral(ZEMLAN_CLUB_URL); }
inline QString AuthorMail() { return QStringLiteral(ZEMLAN_AUTHOR_MAIL); }
inline QString AuthorSign() { return QStringLiteral(ZEMLAN_AUTHOR_SIGN); }

}  // namespace zemlan::club
