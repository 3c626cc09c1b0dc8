// The design's fonts, each with its metric-compatible stand-in from Debian's
// fonts-liberation. The stand-in comes first: where it is installed it is
// taken at once, and where it is not (Windows) the design's font follows.
// Naming a missing family first costs a search through all fonts at start.
#pragma once

#include <QStringList>

namespace zemlan::fonts {

inline const QStringList kArial{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
inline const QStringList kArialNarrow{QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow")};
inline const QStringList kArialUnicode{QStringLiteral("Liberation Sans"), QStringLiteral("Arial Unicode MS")};
inline const QStringList kSansSerif{QStringLiteral("Liberation Sans"), QStringLiteral("MS Sans Serif")};

}  // namespace zemlan::fonts
