#include "map_export.h"

#include "czech_reason.h"
#include "file_path.h"
#include "file_system.h"
#include "log_painter.h"
#include "map_painter.h"
#include "svg_markers.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>

namespace zemlan::map {
namespace {

// The picture in its own units: the map square, the legend below it.
constexpr int kPictureWidth = 1000;
constexpr int kPairLegendHeight = 100;

int PictureHeight(const PictureContent& content) {
  const double logLegend = content.log ? LogLegendHeight(*content.log) : 0;
  return kPictureWidth + kPairLegendHeight + static_cast<int>(std::ceil(logLegend));
}

MapFrame PictureFrame(const PictureContent& content) {
  return {Projection(content.centre), QRectF(0, 0, kPictureWidth, kPictureWidth), content.radiusKm,
          content.log ? kSectorBarRoom : 0};
}

// What lies beneath the log's markers, and what above them: an SVG gives
// each marker a title of its own between the two.
void PaintBeneathMarkers(QPainter& painter, const PictureContent& content) {
  const MapFrame frame = PictureFrame(content);
  PaintBase(painter, frame, BuiltInWorldMap());
  if (content.log) PaintLogBeneath(painter, frame, *content.log);
}

void PaintAboveMarkers(QPainter& painter, const PictureContent& content) {
  const MapFrame frame = PictureFrame(content);
  const LogLabels logLabels = content.log ? PlaceLogLabels(frame, *content.log) : LogLabels{};
  PaintLogLabels(painter, logLabels);
  PaintStations(painter, frame, content.scene, LabelRects(logLabels));
  const QRectF legend(0, kPictureWidth, kPictureWidth, PictureHeight(content) - kPictureWidth);
  PaintLegend(painter, frame, content.scene, legend);
  if (content.log) {
    PaintLogLegend(painter, *content.log,
                   QRectF(0, kPictureWidth + kPairLegendHeight - 30, kPictureWidth, LogLegendHeight(*content.log)));
  }
}

void PaintPicture(QPainter& painter, const PictureContent& content) {
  PaintBeneathMarkers(painter, content);
  if (content.log) PaintLogMarkers(painter, *content.log, PlaceMarkers(PictureFrame(content), *content.log));
  PaintAboveMarkers(painter, content);
}

bool WritePng(QIODevice& file, const PictureContent& content) {
  QImage image(kPictureWidth, PictureHeight(content), QImage::Format_RGB32);
  {
    QPainter painter(&image);
    PaintPicture(painter, content);
  }
  return image.save(&file, "PNG");
}

// One painting in SVG, whole.
std::optional<QByteArray> Svg(const PictureContent& content, void (*paint)(QPainter&, const PictureContent&)) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(kPictureWidth, PictureHeight(content)));
  svg.setViewBox(QRect(0, 0, kPictureWidth, PictureHeight(content)));
  svg.setTitle(Description(content.scene));
  svg.setDescription(Credit());
  QPainter painter;
  if (!painter.begin(&svg)) return std::nullopt;
  paint(painter, content);
  if (!painter.end()) return std::nullopt;
  return buffer.data();
}

bool WriteSvg(QIODevice& file, const PictureContent& content) {
  if (!content.log) {
    const std::optional<QByteArray> whole = Svg(content, PaintPicture);
    return whole && file.write(*whole) == whole->size();
  }
  const std::optional<QByteArray> beneath = Svg(content, PaintBeneathMarkers);
  const std::optional<QByteArray> above = Svg(content, PaintAboveMarkers);
  if (!beneath || !above) return false;
  const std::optional<QByteArray> joined =
      JoinSvgLayers(*beneath, SvgMarkers(PictureFrame(content), *content.log), *above);
  return joined && file.write(*joined) == joined->size();
}

bool WritePdf(QIODevice& file, const PictureContent& content) {
  QPdfWriter pdf(&file);
  constexpr double kMillimetresWide = 200;
  pdf.setPageSize(QPageSize(QSizeF(kMillimetresWide, kMillimetresWide * PictureHeight(content) / kPictureWidth),
                            QPageSize::Millimeter));
  pdf.setPageMargins(QMarginsF());
  pdf.setResolution(150);
  pdf.setTitle(Description(content.scene));
  pdf.setCreator(QStringLiteral("ZEMLAN"));
  QPainter painter;
  if (!painter.begin(&pdf)) return false;
  const double scale = pdf.width() / static_cast<double>(kPictureWidth);
  painter.scale(scale, scale);
  PaintPicture(painter, content);
  return painter.end();
}

using Writer = bool (*)(QIODevice&, const PictureContent&);

Writer WriterFor(const QString& path) {
  const QString ending = QFileInfo(path).suffix().toLower();
  return ending == QLatin1String("png")   ? WritePng
         : ending == QLatin1String("svg") ? WriteSvg
         : ending == QLatin1String("pdf") ? WritePdf
                                          : nullptr;
}

}  // namespace

std::optional<QString> PictureNameProblem(const QString& path) {
  if (WriterFor(path)) return std::nullopt;
  return QStringLiteral("Obrázek mapy musí mít příponu .png, .svg nebo .pdf: „%1“.").arg(path);
}

std::optional<QString> SavePicture(const QString& path, const PictureContent& content) {
  const Writer writer = WriterFor(path);
  if (!writer) return PictureNameProblem(path);
  // The picture is drawn whole before the file is touched.
  QBuffer picture;
  picture.open(QIODevice::WriteOnly);
  if (!writer(picture, content)) {
    return QStringLiteral("Mapu nelze uložit do „%1“: obrázek se nepodařilo vykreslit.").arg(path);
  }
  const QByteArray& bytes = picture.data();
  if (const std::error_code error =
          ReplaceFile(FilePath(path), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
    return QStringLiteral("Mapu nelze uložit do „%1“: %2.").arg(path, QString::fromStdString(CzechReason(error)));
  }
  return std::nullopt;
}

}  // namespace zemlan::map
