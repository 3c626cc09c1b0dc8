// The radii the map's zoom steps through, from the whole world to the
// closest view.
#pragma once

namespace zemlan::map {

// The radius `steps` steps closer (negative: farther) than the nearest step to `radiusKm`.
double ZoomedRadius(double radiusKm, int steps);
// The nearest step to any number (a stored one, say); a middle one for no number.
double NearestRadius(double radiusKm);
// The closest step that shows a station this far from the centre with room round it.
double RadiusShowing(double km);

}  // namespace zemlan::map
