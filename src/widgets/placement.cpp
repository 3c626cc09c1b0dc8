/*
 * Keeps a stored window place when one of the present screens alone shows enough of its title bar,
 * and otherwise moves it into the primary screen's work area. Places are compared as 64-bit
 * numbers and narrowed to int only for the answer. Without a primary screen the stored place is
 * answered, saturated to the range of int.
 */
#include "placement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace zemlan {
namespace {

bool Reachable(const OuterPlace& place, const QRect& area) {
  const qint64 shownWidth = std::min<qint64>(place.left + place.width, qint64{area.x()} + area.width()) -
                            std::max<qint64>(place.left, area.x());
  const qint64 titleBottom = place.top + place.titleHeight;
  const qint64 shownTitle =
      std::min<qint64>(titleBottom, qint64{area.y()} + area.height()) - std::max<qint64>(place.top, area.y());
  return shownWidth >= std::min<qint64>(kReachableWidth, place.width) && shownTitle >= place.titleHeight;
}

int Into(qint64 edge, int areaStart, int areaSize, qint64 size) {
  // The upper bound is held at areaStart or above, as std::clamp needs; a window larger than the
  // area thus starts at the area's edge, with its title bar in view.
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

}  // namespace zemlan
