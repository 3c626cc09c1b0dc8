// The log's markers in an SVG picture as elements of their own, each with a
// <title> (call, locator, km, time, mark) that a browser shows on hover and a
// program can read. QSvgGenerator cannot give an element a title: the
// picture is painted in SVGs beneath and above such elements, and joined
// round them.
#pragma once

#include "log_layer.h"
#include "map_painter.h"

#include <QByteArray>
#include <QIODevice>

namespace zemlan::map {

// Writes a <g> per marker inside the disc, in the order they are drawn.
bool WriteSvgMarkers(const MapFrame& frame, const LogLayer& layer, QIODevice& out);

// The pictures painted beneath and above such elements, as QSvgGenerator
// writes them, joined into one SVG: the first whole but its end, then of
// each later one its elements after its definitions, then the end. False
// where a picture is not such an SVG or the device does not take it.
bool WriteSvgStart(const QByteArray& painted, QIODevice& out);
bool WriteSvgElementsOf(const QByteArray& painted, QIODevice& out);
bool WriteSvgEnd(QIODevice& out);

}  // namespace zemlan::map
