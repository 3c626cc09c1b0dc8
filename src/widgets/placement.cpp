/*
 * Finds a spot for a top-level window whose stored place may no longer be on a screen.
 * PlaceStoredWindow bounds the stored numbers, fits the size to a screen and passes the outer
 * rectangle, frame allowance included, to ReachablePlace. That keeps the corner if Reachable
 * accepts it for some screen and otherwise pulls it into the primary screen's work area through
 * Into. Nothing is kept between calls, but the screens are queried, so a QGuiApplication must
 * exist.
 */
#include "placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace zemlan {
namespace {

// Both overlaps go negative when the window lies beside the area. With an area of 0 to 1920, a
// window 800 wide at 1850 shows 70, under the 100 needed.
bool Reachable(const OuterPlace& place, const QRect& area) {
  const qint64 shownWidth = std::min<qint64>(place.left + place.width, qint64{area.x()} + area.width()) -
                            std::max<qint64>(place.left, area.x());
  const qint64 titleBottom = place.top + place.titleHeight;
  const qint64 shownTitle =
      std::min<qint64>(titleBottom, qint64{area.y()} + area.height()) - std::max<qint64>(place.top, area.y());
  return shownWidth >= std::min<qint64>(kReachableWidth, place.width) && shownTitle >= place.titleHeight;
}

// Room for the frame, which the window system adds only once the window is
// shown: more than the usual window managers' side borders and title bar.
constexpr QMargins kFrameRoom{8, 40, 8, 8};

// The farthest a stored edge is taken from the origin: a rectangle's edges
// are sums that saturated values would overflow.
constexpr int kFarthest = 1 << 20;

// The inner max keeps the upper bound from falling below the lower, which std::clamp forbids; an
// oversized window starts at areaStart. In 0 to 1920, edge 3000 with size 800 becomes 1120.
int Into(qint64 edge, int areaStart, int areaSize, qint64 size) {
  return static_cast<int>(
      std::clamp<qint64>(edge, areaStart, std::max<qint64>(areaStart, areaStart + areaSize - size)));
}

}  // namespace

QPoint ReachablePlace(const OuterPlace& place) {
  const auto saturated = [](qint64 value) {
    return static_cast<int>(
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  };
  const QPoint where(saturated(place.left), saturated(place.top));
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (std::any_of(screens.begin(), screens.end(),
                  [&](const QScreen* screen) { return Reachable(place, screen->availableGeometry()); })) {
    return where;
  }
  const QScreen* main = QGuiApplication::primaryScreen();
  if (main == nullptr) return where;
  const QRect area = main->availableGeometry();
  return {Into(place.left, area.x(), area.width(), place.width),
          Into(place.top, area.y(), area.height(), place.height)};
}

void PlaceStoredWindow(QWidget& window, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  const auto reachable = [](std::int32_t value) { return std::clamp(value, -kFarthest, kFarthest); };
  QRect wanted(reachable(left), reachable(top), reachable(width), reachable(height));
  const QScreen* screen = QGuiApplication::screenAt(wanted.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry().marginsRemoved(kFrameRoom);
    const QSize least = window.minimumSizeHint();
    wanted.setWidth(std::clamp(wanted.width(), least.width(), std::max(area.width(), 1)));
    wanted.setHeight(std::clamp(wanted.height(), least.height(), std::max(area.height(), 1)));
  }
  // QWidget::move takes the frame's corner but resize the client size, so only the rectangle
  // judged here includes the margins.
  window.move(
      ReachablePlace({wanted.left(), wanted.top(), qint64{wanted.width()} + kFrameRoom.left() + kFrameRoom.right(),
                      qint64{wanted.height()} + kFrameRoom.top() + kFrameRoom.bottom(), kFrameRoom.top()}));
  window.resize(wanted.size());
}

}  // namespace zemlan
