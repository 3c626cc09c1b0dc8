/*
 * Writes the log's markers as SVG text and joins it with whole SVG pictures, searching their bytes
 * for tags without parsing them. One picture comes from WriteSvgStart first, then
 * WriteSvgElementsOf and WriteSvgMarkers in drawing order, and WriteSvgEnd last. The functions
 * share no state, so that order rests on the caller. A write that the device does not take whole
 * ends the call with false, and what went out before stays there.
 */
#include "svg_markers.h"

#include "log_painter.h"
#include "visible_text.h"

#include <QPainterPath>

namespace zemlan::map {
namespace {

QByteArray Number(double value) { return QByteArray::number(value, 'f', 2); }

QByteArray Point(const QPointF& point) { return Number(point.x()) + ' ' + Number(point.y()); }

// The path as SVG path data; a subpath that ends where it began is closed.
QByteArray PathData(const QPainterPath& path) {
  QByteArray data;
  QPointF start;
  // Runs at each move and once more after the loop, as no move follows the last subpath. Z joins
  // the stroke at the corner, where two loose ends would otherwise meet.
  const auto closeIfBack = [&](int end) {
    if (end > 0 && QPointF(path.elementAt(end - 1)) == start) data += 'Z';
  };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element element = path.elementAt(i);
    switch (element.type) {
      case QPainterPath::MoveToElement:
        closeIfBack(i);
        start = element;
        data += 'M' + Point(element);
        break;
      case QPainterPath::LineToElement:
        data += 'L' + Point(element);
        break;
      // Qt stores a curve as three elements, this one and two of data, so C is followed by three
      // points: two controls and the end.
      case QPainterPath::CurveToElement:
        data += 'C' + Point(element);
        break;
      case QPainterPath::CurveToDataElement:
        data += ' ' + Point(element);
        break;
    }
  }
  closeIfBack(path.elementCount());
  return data;
}

QByteArray Colour(const QColor& colour) { return colour.isValid() ? colour.name().toLatin1() : "none"; }

// XML forbids most control characters.
QByteArray Escaped(const QString& text) {
  return QByteArray::fromStdString(VisibleText(text.toHtmlEscaped().toStdString()));
}

const QByteArray kEnd("</svg>");
const QByteArray kDefinitionsEnd("</defs>");

bool Written(QByteArrayView bytes, QIODevice& out) { return out.write(bytes.data(), bytes.size()) == bytes.size(); }

}  // namespace

bool WriteSvgMarkers(const MapFrame& frame, const LogLayer& layer, QIODevice& out) {
  // A marker at a time: the markers of a big log are most of the file.
  QByteArray svg("<g id=\"spojeni\">\n");
  for (const PlacedMarker& marker : PlaceMarkers(frame, layer)) {
    const LogContact& contact = layer.contacts[marker.contact];
    svg += "<g><title>" + Escaped(ContactText(contact)) + "</title>";
    for (const MarkerPart& part : MarkerParts(marker.at, contact.band, contact.mark)) {
      svg += "<path d=\"" + PathData(part.path) + "\" fill=\"" + Colour(part.fill) + "\" stroke=\"" +
             Colour(part.stroke) + "\"";
      if (part.stroke.isValid()) svg += " stroke-width=\"" + Number(part.strokeWidth) + "\"";
      svg += "/>";
    }
    svg += "</g>\n";
    if (!Written(svg, out)) return false;
    svg.clear();
  }
  return Written("</g>\n", out);
}

bool WriteSvgStart(const QByteArray& painted, QIODevice& out) {
  const qsizetype end = painted.lastIndexOf(kEnd);
  return end >= 0 && Written(painted.first(end), out);
}

bool WriteSvgElementsOf(const QByteArray& painted, QIODevice& out) {
  const qsizetype definitions = painted.indexOf(kDefinitionsEnd);
  const qsizetype end = painted.lastIndexOf(kEnd);
  // A missing end is -1 and so less than definitions: the one test catches both that and a wrong
  // order.
  if (definitions < 0 || end < definitions) return false;
  const qsizetype elements = definitions + kDefinitionsEnd.size();
  return Written(painted.sliced(elements, end - elements), out);
}

bool WriteSvgEnd(QIODevice& out) { return Written(QByteArray(kEnd) + '\n', out); }

}  // namespace zemlan::map
