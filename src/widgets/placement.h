// Where a top-level window goes when a stored place may lie off every screen
// (stored on a monitor unplugged since): the one rule of both windows.
#pragma once

#include <QPoint>
#include <QtGlobal>

#include <cstdint>

class QWidget;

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

// Places a window that is not shown yet at its stored place and size (of its
// client area): the numbers brought within any screen's reach first, the
// size within the work area of the screen it lies on and not below the
// window's minimum, with room for the frame that the window system adds
// once it is shown; the place as ReachablePlace keeps it.
void PlaceStoredWindow(QWidget& window, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

}  // namespace zemlan
