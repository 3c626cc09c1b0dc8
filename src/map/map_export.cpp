/*
 * Paints a map with its layers and legend into a PNG, SVG or PDF in memory, then puts the finished
 * bytes in the named file. The path's ending picks a writer; each writer takes the same Picture,
 * which holds the layer stack and the frame computed from it, and draws in one coordinate system
 * 1000 units wide. PNG and PDF paint everything in a single pass, while SVG is assembled from
 * several paintings so that some layers can write their own elements. Failures come back as a
 * Czech message, success as an empty optional.
 */
#include "map_export.h"

#include "czech_reason.h"
#include "file_path.h"
#include "file_system.h"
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
// Where the layers' lines begin in the pair's legend, above the credit.
constexpr int kLayerLegendsFrom = kPairLegendHeight - 30;

// A picture being painted: the layers, and where the map lies in it.
struct Picture {
  // The frame is computed from the stack, so stack must stay declared before frame: members are
  // initialised in declaration order.
  explicit Picture(const PictureContent& content)
      : stack(content.content),
        frame(stack.Frame(content.centre, QRectF(0, 0, kPictureWidth, kPictureWidth), content.radiusKm)) {}
  MapStack stack;
  MapFrame frame;
};

double LayerLegendsHeight(const MapStack& stack) {
  double height = 0;
  for (const std::unique_ptr<MapLayer>& layer : stack.Layers()) height += layer->LegendHeight();
  return height;
}

// Rounded up so that a fractional legend is not cut off: layer lines of 40.5 give 1000 + 100 + 41
// = 1141.
int PictureHeight(const MapStack& stack) {
  return kPictureWidth + kPairLegendHeight + static_cast<int>(std::ceil(LayerLegendsHeight(stack)));
}

// The pair's legend with the layers' lines in it.
void PaintLegends(QPainter& painter, const Picture& picture) {
  const MapStack& stack = picture.stack;
  PaintLegend(painter, picture.frame, stack.Content().scene,
              QRectF(0, kPictureWidth, kPictureWidth, PictureHeight(stack) - kPictureWidth));
  // The first layer's lines start at 1070. Since the whole legend grows by the layers' heights,
  // about 30 units stay free under the last of them.
  double top = kPictureWidth + kLayerLegendsFrom;
  for (const std::unique_ptr<MapLayer>& layer : stack.Layers()) {
    if (layer->LegendHeight() <= 0) continue;
    layer->PaintLegend(painter, QRectF(0, top, kPictureWidth, layer->LegendHeight()));
    top += layer->LegendHeight();
  }
}

void PaintPicture(QPainter& painter, const Picture& picture) {
  PaintAllLayers(painter, picture.frame, picture.stack);
  PaintLegends(painter, picture);
}

bool WritePng(QIODevice& file, const Picture& picture) {
  QImage image(kPictureWidth, PictureHeight(picture.stack), QImage::Format_RGB32);
  {
    // The inner scope ends the painter before the image is saved.
    QPainter painter(&image);
    PaintPicture(painter, picture);
  }
  return image.save(&file, "PNG");
}

// A painting in SVG, whole.
template <typename Paint>
std::optional<QByteArray> Svg(const Picture& picture, const Paint& paint) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  const int height = PictureHeight(picture.stack);
  svg.setSize(QSize(kPictureWidth, height));
  svg.setViewBox(QRect(0, 0, kPictureWidth, height));
  svg.setTitle(Description(picture.stack.Content().scene));
  svg.setDescription(Credit());
  QPainter painter;
  // The buffer holds a complete document only after end() succeeds, so it is read last.
  if (!painter.begin(&svg)) return std::nullopt;
  paint(painter);
  if (!painter.end()) return std::nullopt;
  return buffer.data();
}

// The layers are painted in runs between those that write their own
// elements (QSvgGenerator cannot give an element a title); the runs and the
// elements go into the file in their order, the legend last.
bool WriteSvg(QIODevice& file, const Picture& picture) {
  const MapStack& stack = picture.stack;
  std::vector<QRectF> labels;
  std::size_t runStart = 0;
  // Paints the layers from runStart up to but not including end. With layers 0 to 3 and only layer
  // 2 writing its own SVG, the file gets 0 and 1, then 2's elements, then 3 with the legend.
  const auto writeRun = [&](std::size_t end, bool last) {
    const std::optional<QByteArray> run = Svg(picture, [&](QPainter& painter) {
      PaintLayers(painter, picture.frame, stack, runStart, end, labels);
      if (last) PaintLegends(painter, picture);
    });
    // Only the first run has runStart 0, so the file's opening is written once. If layer 0 writes
    // its own SVG, an empty first run still supplies that opening.
    return run && (runStart == 0 ? WriteSvgStart(*run, file) : WriteSvgElementsOf(*run, file));
  };
  for (std::size_t i = 0; i < stack.Layers().size(); ++i) {
    const MapLayer& layer = *stack.Layers()[i];
    if (!layer.WritesOwnSvg()) continue;
    if (!writeRun(i, false) || !layer.WriteSvg(picture.frame, file)) return false;
    runStart = i + 1;
  }
  return writeRun(stack.Layers().size(), true) && WriteSvgEnd(file);
}

bool WritePdf(QIODevice& file, const Picture& picture) {
  QPdfWriter pdf(&file);
  constexpr double kMillimetresWide = 200;
  pdf.setPageSize(QPageSize(QSizeF(kMillimetresWide, kMillimetresWide * PictureHeight(picture.stack) / kPictureWidth),
                            QPageSize::Millimeter));
  // Without margins pdf.width() spans the full page, which the scale below relies on.
  pdf.setPageMargins(QMarginsF());
  pdf.setResolution(150);
  pdf.setTitle(Description(picture.stack.Content().scene));
  pdf.setCreator(QStringLiteral("ZEMLAN"));
  QPainter painter;
  if (!painter.begin(&pdf)) return false;
  // Read after the resolution is set: 200 mm at 150 dpi is about 1181 dots, a scale of about 1.18.
  const double scale = pdf.width() / static_cast<double>(kPictureWidth);
  painter.scale(scale, scale);
  PaintPicture(painter, picture);
  return painter.end();
}

using Writer = bool (*)(QIODevice&, const Picture&);

// Looks only at what follows the last dot, in any case; a null result means an unsupported or
// absent ending.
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
  if (!writer(picture, Picture(content))) {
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
