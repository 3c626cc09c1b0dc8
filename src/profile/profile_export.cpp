/*
 * Chooses a writer by the file name's ending, lets it fill a memory buffer, and only then passes
 * the bytes to ReplaceFile, so a writer that fails leaves the disk untouched. The picture writers
 * all call PaintProfile with the same 1200 by 500 rectangle and differ in the device they paint
 * on; the CSV writer needs no painter. An empty optional means success, and a string is the Czech
 * reason for the failure.
 */
#include "profile_export.h"

#include "czech_reason.h"
#include "file_path.h"
#include "file_system.h"
#include "profile_painter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace zemlan::profile {
namespace {

constexpr int kPictureWidth = 1200;
constexpr int kPictureHeight = 500;
const QRectF kPicture(0, 0, kPictureWidth, kPictureHeight);

QString Title(const terrain::Profile& profile, const terrain::EndNames& names) {
  return QString::fromStdString("Profil " + names.own + " – " + names.other + ": " +
                                terrain::VerdictWords(profile.verdict));
}

bool WritePng(QBuffer& file, const terrain::Profile& profile, const terrain::EndNames& names) {
  QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  {
    // The inner scope ends the painting before the image is encoded. A new QImage has undefined
    // pixels, so the picture depends on PaintProfile covering the whole rectangle.
    QPainter painter(&image);
    PaintProfile(painter, kPicture, profile, names);
  }
  return image.save(&file, "PNG");
}

bool WriteSvg(QBuffer& file, const terrain::Profile& profile, const terrain::EndNames& names) {
  QSvgGenerator svg;
  svg.setOutputDevice(&file);
  // Size and view box agree, so one painter unit is one SVG unit.
  svg.setSize(QSize(kPictureWidth, kPictureHeight));
  svg.setViewBox(kPicture);
  svg.setTitle(Title(profile, names));
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  PaintProfile(painter, kPicture, profile, names);
  return painter.end();
}

bool WritePdf(QBuffer& file, const terrain::Profile& profile, const terrain::EndNames& names) {
  QPdfWriter pdf(&file);
  constexpr double kMillimetresWide = 280;
  // The page keeps the picture's proportions: 280 * 500 / 1200 is about 116.7 mm high. The double
  // comes first in the product; 500 / 1200 alone would be 0 in integers.
  pdf.setPageSize(
      QPageSize(QSizeF(kMillimetresWide, kMillimetresWide * kPictureHeight / kPictureWidth), QPageSize::Millimeter));
  pdf.setPageMargins(QMarginsF());
  pdf.setResolution(150);
  pdf.setTitle(Title(profile, names));
  pdf.setCreator(QStringLiteral("ZEMLAN"));
  QPainter painter;
  if (!painter.begin(&pdf)) return false;
  // Without margins the width is the whole page, about 1653 dots for 280 mm at 150 dpi, which
  // gives a scale of about 1.38. The page size, margins and resolution must be set before this is
  // read.
  const double scale = pdf.width() / static_cast<double>(kPictureWidth);
  painter.scale(scale, scale);
  PaintProfile(painter, kPicture, profile, names);
  return painter.end();
}

bool WriteCsv(QBuffer& file, const terrain::Profile& profile, const terrain::EndNames&) {
  const std::string csv = terrain::ProfileCsv(profile);
  // A short write counts as a failure.
  return file.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size());
}

using Writer = bool (*)(QBuffer&, const terrain::Profile&, const terrain::EndNames&);

// Only the part after the last dot counts, in either case: "a.b.PNG" gives WritePng, and a name
// without an ending gives null.
Writer WriterFor(const QString& path) {
  const QString ending = QFileInfo(path).suffix().toLower();
  return ending == QLatin1String("png")   ? WritePng
         : ending == QLatin1String("svg") ? WriteSvg
         : ending == QLatin1String("pdf") ? WritePdf
         : ending == QLatin1String("csv") ? WriteCsv
                                          : nullptr;
}

}  // namespace

std::optional<QString> ProfileFileProblem(const QString& path, bool csv) {
  const Writer writer = WriterFor(path);
  if (writer && (csv || writer != WriteCsv)) return std::nullopt;
  return csv ? QStringLiteral("Soubor profilu musí mít příponu .png, .svg, .pdf nebo .csv: „%1“.").arg(path)
             : QStringLiteral("Obrázek profilu musí mít příponu .png, .svg nebo .pdf: „%1“.").arg(path);
}

std::optional<QString> SaveProfile(const QString& path, const terrain::Profile& profile,
                                   const terrain::EndNames& names) {
  const Writer writer = WriterFor(path);
  // Without a writer this call surely returns a message, never the empty optional that would mean
  // success.
  if (!writer) return ProfileFileProblem(path, true);
  // The file is made whole in memory before the disk is touched.
  QBuffer content;
  content.open(QIODevice::WriteOnly);
  if (!writer(content, profile, names)) {
    return QStringLiteral("Profil nelze uložit do „%1“: soubor se nepodařilo vytvořit.").arg(path);
  }
  const QByteArray& bytes = content.data();
  if (const std::error_code error =
          ReplaceFile(FilePath(path), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
    return QStringLiteral("Profil nelze uložit do „%1“: %2.").arg(path, QString::fromStdString(CzechReason(error)));
  }
  return std::nullopt;
}

}  // namespace zemlan::profile
