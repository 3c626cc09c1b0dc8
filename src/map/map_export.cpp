#include "map_export.h"

#include "czech_reason.h"
#include "file_path.h"
#include "file_system.h"
#include "map_painter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace zemlan::map {
namespace {

// The picture in its own units: the map square, the legend below it.
constexpr int kPictureWidth = 1000;
constexpr int kLegendHeight = 100;
constexpr int kPictureHeight = kPictureWidth + kLegendHeight;

void PaintPicture(QPainter& painter, SpherePoint centre, double radiusKm, const MapScene& scene) {
  const MapFrame frame(Projection(centre), QRectF(0, 0, kPictureWidth, kPictureWidth), radiusKm);
  PaintBase(painter, frame, BuiltInWorldMap());
  PaintStations(painter, frame, scene);
  PaintLegend(painter, frame, scene, QRectF(0, kPictureWidth, kPictureWidth, kLegendHeight));
}

bool WritePng(QIODevice& file, SpherePoint centre, double radiusKm, const MapScene& scene) {
  QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    PaintPicture(painter, centre, radiusKm, scene);
  }
  return image.save(&file, "PNG");
}

bool WriteSvg(QIODevice& file, SpherePoint centre, double radiusKm, const MapScene& scene) {
  QSvgGenerator svg;
  svg.setOutputDevice(&file);
  svg.setSize(QSize(kPictureWidth, kPictureHeight));
  svg.setViewBox(QRect(0, 0, kPictureWidth, kPictureHeight));
  svg.setTitle(Description(scene));
  svg.setDescription(Credit());
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  PaintPicture(painter, centre, radiusKm, scene);
  return painter.end();
}

bool WritePdf(QIODevice& file, SpherePoint centre, double radiusKm, const MapScene& scene) {
  QPdfWriter pdf(&file);
  constexpr double kMillimetresWide = 200;
  pdf.setPageSize(
      QPageSize(QSizeF(kMillimetresWide, kMillimetresWide * kPictureHeight / kPictureWidth), QPageSize::Millimeter));
  pdf.setPageMargins(QMarginsF());
  pdf.setResolution(150);
  pdf.setTitle(Description(scene));
  pdf.setCreator(QStringLiteral("ZEMLAN"));
  QPainter painter;
  if (!painter.begin(&pdf)) return false;
  const double scale = pdf.width() / static_cast<double>(kPictureWidth);
  painter.scale(scale, scale);
  PaintPicture(painter, centre, radiusKm, scene);
  return painter.end();
}

}  // namespace

std::optional<QString> SavePicture(const QString& path, SpherePoint centre, double radiusKm, const MapScene& scene) {
  const QString ending = QFileInfo(path).suffix().toLower();
  const auto writer = ending == QLatin1String("png")   ? WritePng
                      : ending == QLatin1String("svg") ? WriteSvg
                      : ending == QLatin1String("pdf") ? WritePdf
                                                       : nullptr;
  if (!writer) return QStringLiteral("Obrázek mapy musí mít příponu .png, .svg nebo .pdf: „%1“.").arg(path);
  // The picture is drawn whole before the file is touched.
  QBuffer picture;
  picture.open(QIODevice::WriteOnly);
  if (!writer(picture, centre, radiusKm, scene)) {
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
