// Pictures of the map: PNG, SVG or PDF by the file name's ending, with a
// scale bar, the pair, its distance and course, the data's credit and, with
// a log over the map, the log's lines.
#pragma once

#include "log_layer.h"
#include "map_scene.h"

#include <QString>

#include <optional>

namespace zemlan::map {

struct PictureContent {
  SpherePoint centre;
  double radiusKm;
  const MapScene& scene;
  const LogLayer* log = nullptr;
};

// Why a file of this name cannot take a picture (its ending is none of
// .png, .svg, .pdf), if it cannot.
std::optional<QString> PictureNameProblem(const QString& path);

// Writes the picture whole or not at all; empty on success, otherwise the
// reason in Czech.
std::optional<QString> SavePicture(const QString& path, const PictureContent& content);

}  // namespace zemlan::map
