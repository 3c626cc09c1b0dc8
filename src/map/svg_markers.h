// The log's markers in an SVG picture as elements of their own, each with a
// <title> (call, locator, km, time, mark) that a browser shows on hover and a
// program can read. QSvgGenerator cannot give an element a title: the
// picture is painted in two SVGs, beneath the markers and above them, and
// joined round the markers.
#pragma once

#include "log_layer.h"
#include "map_painter.h"

#include <QByteArray>

#include <optional>

namespace zemlan::map {

// A <g> per marker inside the disc, in the order they are drawn.
QByteArray SvgMarkers(const MapFrame& frame, const LogLayer& layer);

// The picture `beneath`, then the markers, then the elements of `above`;
// empty where either is not an SVG as QSvgGenerator writes it.
std::optional<QByteArray> JoinSvgLayers(const QByteArray& beneath, const QByteArray& markers, const QByteArray& above);

}  // namespace zemlan::map
