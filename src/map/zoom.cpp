#include "zoom.h"

#include "map_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace zemlan::map {
namespace {

// Steps of about √2 to √3, round numbers an operator reads at a glance.
constexpr std::array<double, 17> kRadii{
    kWorldRadiusKm,  15000, 10000, 7000, 5000, 3000, 2000, 1500, 1000, 700, 500, 300, 200, 150, 100, 70,
    kClosestRadiusKm};

std::size_t NearestIndex(double radiusKm) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < kRadii.size(); ++i) {
    if (std::abs(std::log(kRadii[i] / radiusKm)) < std::abs(std::log(kRadii[best] / radiusKm))) best = i;
  }
  return best;
}

}  // namespace

double NearestRadius(double radiusKm) {
  if (!(radiusKm > 0) || !std::isfinite(radiusKm)) return kRadii[6];
  return kRadii[NearestIndex(radiusKm)];
}

double ZoomedRadius(double radiusKm, int steps) {
  const auto index = static_cast<std::ptrdiff_t>(NearestIndex(NearestRadius(radiusKm))) + steps;
  const auto last = static_cast<std::ptrdiff_t>(kRadii.size()) - 1;
  return kRadii[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(index, 0, last))];
}

double RadiusShowing(double km) {
  // A quarter more than the distance leaves room for the station's label.
  const double wanted = km * 1.25;
  for (auto radius = kRadii.rbegin(); radius != kRadii.rend(); ++radius) {
    if (*radius >= wanted) return *radius;
  }
  return kWorldRadiusKm;
}

}  // namespace zemlan::map
