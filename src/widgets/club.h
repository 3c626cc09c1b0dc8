// The radio club and the author, as the build names them: shown in the
// caption, the by-line and the about dialog.
#pragma once

#include "build_config.h"

#include <QString>

namespace zemlan::club {

inline QString Url() { return QStringLiteral(ZEMLAN_CLUB_URL); }
inline QString AuthorMail() { return QStringLiteral(ZEMLAN_AUTHOR_MAIL); }
inline QString AuthorSign() { return QStringLiteral(ZEMLAN_AUTHOR_SIGN); }

}  // namespace zemlan::club
