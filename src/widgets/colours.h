// The program's colours, one choice used everywhere.
#pragma once

#include <QColor>

namespace zemlan::colours {

// The title-bar colour of an active window: the window's background and the
// normal background of the big distance. Dark enough for white and yellow text.
inline const QColor kCaption{10, 36, 106};
// The background of the edits, in which text cannot be seen.
inline const QColor kWindow{255, 255, 255};
inline const QColor kSkyBlue{166, 202, 240};
// The tooltip background, behind reference station 4.
inline const QColor kTooltip{255, 255, 225};
inline const QColor kRed{255, 0, 0};
inline const QColor kWhite{255, 255, 255};
inline const QColor kBlack{0, 0, 0};
inline const QColor kYellow{255, 255, 0};
inline const QColor kBlue{0, 0, 255};
inline const QColor kNavy{0, 0, 128};
inline const QColor kButtonFace{240, 240, 240};

}  // namespace zemlan::colours
