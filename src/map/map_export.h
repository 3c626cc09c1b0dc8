// Pictures of the map: PNG, SVG or PDF by the file name's ending, with a
// scale bar, the pair, its distance and course, and the data's credit.
#pragma once

#include "map_scene.h"

#include <QString>

#include <optional>

namespace zemlan::map {

// Writes the picture whole or not at all; empty on success, otherwise the
// reason in Czech.
std::optional<QString> SavePicture(const QString& path, SpherePoint centre, double radiusKm, const MapScene& scene);

}  // namespace zemlan::map
