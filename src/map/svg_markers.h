// The log's markers in an SVG picture as elements of their own, each with a
// <title> (call, locator, km, time, mark) that a browser shows on hover and a
// program can read. QSvgGenerator cannot give an element a title: the
// picture is painted in SVGs beneath and above such elements, and joined
// round them.
#pragma once

#include "log_layer.h"
#include "map_painter.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace zemlan::map {

// A <g> per marker inside the disc, in the order they are drawn.
QByteArray SvgMarkers(const MapFrame& frame, const LogLayer& layer);

// The pictures painted (at even places, bottom up) with the elements
// written between them (at odd places) as one SVG: the first picture whole,
// then each one's elements after its definitions; empty where a painted one
// is not an SVG as QSvgGenerator writes it.
std::optional<QByteArray> JoinSvgLayers(const std::vector<QByteArray>& parts);

}  // namespace zemlan::map
