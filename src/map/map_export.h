// Pictures of the map: PNG, SVG or PDF by the file name's ending, with a
// scale bar, the pair, its distance and course, the data's credit and the
// lines that the map's layers add to the legend.
#pragma once

#include "map_layer.h"

#include <QString>

#include <optional>

namespace zemlan::map {

struct PictureContent {
  SpherePoint centre;
  double radiusKm;
  MapContent content;
};

// Why a file of this name cannot take a picture (its ending is none of
// .png, .svg, .pdf), if it cannot.
std::optional<QString> PictureNameProblem(const QString& path);

// Writes the picture whole or not at all; empty on success, otherwise the
// reason in Czech.
std::optional<QString> SavePicture(const QString& path, const PictureContent& content);

}  // namespace zemlan::map
