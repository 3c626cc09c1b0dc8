// Where a top-level window goes when a stored place may lie off every screen
// (stored on a monitor unplugged since): the one rule of both windows.
#pragma once

#include <QPoint>
#include <QtGlobal>

namespace zemlan {

// A window's outer rectangle (frame included), in numbers wide enough for
// any stored place, and the height of its title bar.
struct OuterPlace {
  qint64 left;
  qint64 top;
  qint64 width;
  qint64 height;
  int titleHeight;
};

// How much of the title bar a work area must show to take the window by.
inline constexpr int kReachableWidth = 100;

// Where the window's outer top-left corner goes: where it is, when some
// screen's work area shows enough of its title bar to take it by (the whole
// bar's height, and kReachableWidth of its width or the whole of a narrower
// one); else into the main screen's work area, whole where it fits.
QPoint ReachablePlace(const OuterPlace& place);

}  // namespace zemlan
