/*
 * Turns the markers of a log layer into SVG text and sets that text between two finished pictures.
 * PlaceMarkers and MarkerParts decide what is drawn and where; the helpers here spell out the
 * paths, colours and titles. Joining works on the bytes alone, by searching for closing tags.
 */
#include "svg_markers.h"

#include "log_painter.h"

#include <QPainterPath>

namespace zemlan::map {
namespace {

// QByteArray::number ignores the locale, so the decimal separator is a point, as SVG demands:
// 3.14159 becomes 3.14.
QByteArray Number(double value) { return QByteArray::number(value, 'f', 2); }

QByteArray Point(const QPointF& point) { return Number(point.x()) + ' ' + Number(point.y()); }

// The path as SVG path data; a subpath that ends where it began is closed.
QByteArray PathData(const QPainterPath& path) {
  QByteArray data;
  QPointF start;
  // The element before `end` is the subpath's last point, for a curve too, since its end point is
  // stored last. `end` is 0 at the path's first move, when there is nothing to close.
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
      // Qt stores a cubic as this element and two data elements: together the three points that C
      // takes.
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

// SVG fills with black where no fill is given, so an invalid colour has to be written out as none.
QByteArray Colour(const QColor& colour) { return colour.isValid() ? colour.name().toLatin1() : "none"; }

QByteArray Escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

}  // namespace

QByteArray SvgMarkers(const MapFrame& frame, const LogLayer& layer) {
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
  }
  return svg + "</g>\n";
}

std::optional<QByteArray> JoinSvgLayers(const QByteArray& beneath, const QByteArray& markers, const QByteArray& above) {
  const QByteArray end("</svg>");
  const QByteArray definitionsEnd("</defs>");
  const qsizetype beneathEnd = beneath.lastIndexOf(end);
  const qsizetype aboveStart = above.indexOf(definitionsEnd);
  const qsizetype aboveEnd = above.lastIndexOf(end);
  // A missing end in `above` gives -1, which the last test catches because `aboveStart` is at
  // least 0 by then.
  if (beneathEnd < 0 || aboveStart < 0 || aboveEnd < aboveStart) return std::nullopt;
  const qsizetype elements = aboveStart + definitionsEnd.size();
  return beneath.left(beneathEnd) + markers + above.mid(elements, aboveEnd - elements) + end + '\n';
}

}  // namespace zemlan::map
