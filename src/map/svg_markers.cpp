#include "svg_markers.h"

#include "log_painter.h"

#include <QPainterPath>

namespace zemlan::map {
namespace {

QByteArray Number(double value) { return QByteArray::number(value, 'f', 2); }

QByteArray Point(const QPointF& point) { return Number(point.x()) + ' ' + Number(point.y()); }

// The path as SVG path data; a subpath that ends where it began is closed.
QByteArray PathData(const QPainterPath& path) {
  QByteArray data;
  QPointF start;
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

std::optional<QByteArray> JoinSvgLayers(const std::vector<QByteArray>& parts) {
  const QByteArray end("</svg>");
  const QByteArray definitionsEnd("</defs>");
  if (parts.empty()) return std::nullopt;
  const qsizetype firstEnd = parts.front().lastIndexOf(end);
  if (firstEnd < 0) return std::nullopt;
  QByteArray joined = parts.front().left(firstEnd);
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const QByteArray& part = parts[i];
    if (i % 2 == 1) {
      joined += part;
      continue;
    }
    const qsizetype start = part.indexOf(definitionsEnd);
    const qsizetype partEnd = part.lastIndexOf(end);
    if (start < 0 || partEnd < start) return std::nullopt;
    const qsizetype elements = start + definitionsEnd.size();
    joined += part.mid(elements, partEnd - elements);
  }
  return joined + end + '\n';
}

}  // namespace zemlan::map
