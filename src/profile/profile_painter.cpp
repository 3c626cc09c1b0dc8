/*
 * Turns a computed terrain profile into a picture on whatever QPainter it is given. ProfileFrame
 * first settles the chart's rectangle and the range of metres, and the painting steps take their
 * pixels from its ToPixel, so they agree on one scale. ColumnPeaks thins the samples to what the
 * pixel columns can show, and the ground, the Fresnel zone and the line of sight are drawn from
 * that one list, while the coloured stretches go through the full samples. The axes and titles
 * come last, outside the chart's clip. KmAt and SampleAt go the other way, from a pixel to a km
 * and from a km to a sample.
 */
#include "profile_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zemlan::profile {
namespace {

// The margins must hold what is painted beside the chart: the two title rows end 40 pixels below
// the top and the metre unit stands just above the chart, while km labels and their unit take the
// bottom and metre labels the left.
constexpr double kMarginLeft = 60;
constexpr double kMarginRight = 16;
constexpr double kMarginTop = 62;
constexpr double kMarginBottom = 34;

const QColor kSky{240, 246, 255};
const QColor kGround{150, 120, 80};
const QColor kLineOfSight{0, 0, 200};
const QColor kZone{150, 190, 255, 140};  // the ground shows through where it enters the zone
const QColor kBlocked{220, 0, 0};
const QColor kGrazing{255, 150, 0};

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The sample's ground on the chart's scale, where it is known.
std::optional<double> GroundWithBulge(const terrain::ProfileSample& sample) {
  if (!sample.ground) return std::nullopt;
  return *sample.ground + sample.bulge;
}

// A round step of the axis for about `wanted` steps over `span`.
double AxisStep(double span, int wanted) {
  // The raw step is rounded up to 1, 2, 5 or 10 times a power of ten, so there are no more steps
  // than wanted. For 100 km and 8 steps raw is 12.5 and the power 10: 10 is too small, so the step
  // is 20. The span must be above zero for the logarithm.
  const double raw = span / wanted;
  const double power = std::pow(10, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (raw <= factor * power) return factor * power;
  }
  return 10 * power;
}

// The samples' index range that falls on each column of pixels: the chart
// draws at most two points a column, the highest ground kept.
std::vector<std::size_t> ColumnPeaks(const terrain::Profile& profile, const ProfileFrame& frame) {
  std::vector<std::size_t> picked;
  double column = -1;
  for (std::size_t i = 0; i < profile.samples.size(); ++i) {
    const double x = std::floor(frame.ToPixel(profile.samples[i].km, 0).x());
    const auto height = GroundWithBulge(profile.samples[i]);
    // A new column starts a new point, and the last sample is picked even inside a column, so the
    // shapes reach the far end of the path.
    if (x != column || picked.empty() || i + 1 == profile.samples.size()) {
      picked.push_back(i);
      column = x;
      continue;
    }
    const auto& last = profile.samples[picked.back()];
    // A change between known and unknown ground gets a point of its own even within one column;
    // otherwise a narrow gap would vanish and the ground be filled across it.
    const bool unknownChanges = height.has_value() != GroundWithBulge(last).has_value();
    if (unknownChanges) {
      picked.push_back(i);
    } else if (height && *height > *GroundWithBulge(last)) {
      // A higher sample replaces the column's point: heights of 100, 120 and 110 m in one column
      // leave only the 120.
      picked.back() = i;
    }
  }
  return picked;
}

// Each run of known ground becomes a closed shape of its own, dropped to the chart's bottom at
// both ends; where the ground is unknown the sky stays visible.
void PaintGround(QPainter& painter, const terrain::Profile& profile, const ProfileFrame& frame,
                 const std::vector<std::size_t>& picked) {
  const double bottom = frame.chart().bottom();
  QPainterPath ground;
  bool open = false;
  double lastX = 0;
  for (const std::size_t i : picked) {
    const auto& sample = profile.samples[i];
    const auto height = GroundWithBulge(sample);
    if (!height) {
      if (open) ground.lineTo(lastX, bottom), ground.closeSubpath();
      open = false;
      continue;
    }
    const QPointF at = frame.ToPixel(sample.km, *height);
    if (!open)
      ground.moveTo(at.x(), bottom), ground.lineTo(at);
    else
      ground.lineTo(at);
    open = true;
    lastX = at.x();
  }
  if (open) ground.lineTo(lastX, bottom), ground.closeSubpath();
  painter.fillPath(ground, kGround);
}

// The first Fresnel zone round the line of sight, over the ground.
void PaintZone(QPainter& painter, const terrain::Profile& profile, const ProfileFrame& frame,
               const std::vector<std::size_t>& picked) {
  // The first sample answers for the whole profile: the loops dereference lineOfSight without a
  // check, so it must be set in all samples or in none. The samples must not be empty either.
  if (!profile.samples.front().lineOfSight) return;
  QPolygonF zone;
  for (const std::size_t i : picked) {
    const auto& sample = profile.samples[i];
    zone << frame.ToPixel(sample.km, *sample.lineOfSight + sample.fresnel);
  }
  // The upper edge was laid from the own station to the other; the lower one runs back, so the
  // polygon closes round the zone without crossing itself.
  for (auto i = picked.rbegin(); i != picked.rend(); ++i) {
    const auto& sample = profile.samples[*i];
    zone << frame.ToPixel(sample.km, *sample.lineOfSight - sample.fresnel);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(kZone);
  painter.drawPolygon(zone);
  painter.setBrush(Qt::NoBrush);
}

// The line of sight and the zone's 60 % below it, over the ground.
void PaintSight(QPainter& painter, const terrain::Profile& profile, const ProfileFrame& frame,
                const std::vector<std::size_t>& picked) {
  if (!profile.samples.front().lineOfSight) return;
  QPolygonF sixty;
  for (const std::size_t i : picked) {
    const auto& sample = profile.samples[i];
    sixty << frame.ToPixel(sample.km, *sample.lineOfSight - 0.6 * sample.fresnel);
  }
  painter.setPen(QPen(kLineOfSight, 1, Qt::DashLine));
  painter.drawPolyline(sixty);
  painter.setPen(QPen(kLineOfSight, 2));
  // Two ends are enough only because the line of sight is straight on this scale, the earth's
  // bulge being added to the ground instead. The 60 % line follows the zone's changing radius and
  // needs the points between.
  painter.drawLine(frame.ToPixel(0, *profile.samples.front().lineOfSight),
                   frame.ToPixel(profile.distanceKm, *profile.samples.back().lineOfSight));
}

// The stretches where the ground enters the zone's 60 % (orange) or stands
// above the line of sight (red), along the ground's top.
// The segments of each colour are drawn together: thousands of samples in
// two calls.
void PaintStretches(QPainter& painter, const terrain::Profile& profile, const ProfileFrame& frame) {
  QVector<QLineF> blocked;
  QVector<QLineF> grazing;
  for (std::size_t i = 1; i < profile.samples.size(); ++i) {
    const auto& a = profile.samples[i - 1];
    const auto& b = profile.samples[i];
    if (!a.clearance || !b.clearance) continue;
    // A segment is judged by the worse of its two ends. With a Fresnel radius of 20 m the limit is
    // 12 m: a clearance of 8 m gives -4 and is grazing, one of -3 m is blocked. Clearance may be
    // set only where the ground is known, since the ground's height is dereferenced below.
    const double worse = std::min(*a.clearance - 0.6 * a.fresnel, *b.clearance - 0.6 * b.fresnel);
    if (worse >= 0) continue;
    (std::min(*a.clearance, *b.clearance) < 0 ? blocked : grazing)
        .append(QLineF(frame.ToPixel(a.km, *GroundWithBulge(a)), frame.ToPixel(b.km, *GroundWithBulge(b))));
  }
  // Red is drawn after orange, so a blocked segment stays on top where the thick lines overlap.
  for (const auto& [lines, colour] : {std::pair{&grazing, kGrazing}, std::pair{&blocked, kBlocked}}) {
    painter.setPen(QPen(colour, 4, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(*lines);
  }
}

void PaintAxes(QPainter& painter, const terrain::Profile& profile, const ProfileFrame& frame) {
  const QRectF chart = frame.chart();
  painter.setPen(QPen(Qt::black, 1));
  painter.drawRect(chart);
  const QFontMetricsF metrics(painter.font());
  const double kmStep = AxisStep(profile.distanceKm, 8);
  // The small allowance keeps the last tick when adding up steps such as 0.1 overshoots the
  // distance by a rounding error.
  for (double km = 0; km <= profile.distanceKm + 1e-9; km += kmStep) {
    const double x = frame.ToPixel(km, 0).x();
    painter.drawLine(QPointF(x, chart.bottom()), QPointF(x, chart.bottom() + 4));
    const QString label = Text(terrain::Decimal(km, kmStep < 1 ? 1 : 0));
    painter.drawText(QPointF(x - metrics.horizontalAdvance(label) / 2, chart.bottom() + 6 + metrics.ascent()), label);
  }
  const double span = frame.HighestMetres() - frame.LowestMetres();
  const double metreStep = AxisStep(span, 6);
  // Starts at the first multiple of the step inside the chart: with a lowest edge of 183 m and a
  // step of 100 the first label is 200.
  for (double m = std::ceil(frame.LowestMetres() / metreStep) * metreStep; m <= frame.HighestMetres(); m += metreStep) {
    const double y = frame.ToPixel(0, m).y();
    painter.drawLine(QPointF(chart.left() - 4, y), QPointF(chart.left(), y));
    const QString label = Text(terrain::Decimal(m, 0));
    painter.drawText(QPointF(chart.left() - 6 - metrics.horizontalAdvance(label), y + metrics.ascent() / 2), label);
  }
  painter.drawText(QPointF(chart.right() - metrics.horizontalAdvance(QStringLiteral("km")), chart.bottom() + 28),
                   QStringLiteral("km"));
  painter.drawText(QPointF(4, chart.top() - 4), QStringLiteral("m n. m."));
}

void PaintTitle(QPainter& painter, const QRectF& area, const terrain::Profile& profile,
                const terrain::EndNames& names) {
  const QColor colour = profile.verdict == terrain::Verdict::Blocked   ? kBlocked
                        : profile.verdict == terrain::Verdict::Grazing ? kGrazing.darker(130)
                                                                       : QColor(Qt::black);
  painter.setPen(Qt::black);
  const QString heading =
      Text(names.own + " – " + names.other + ", " + terrain::Decimal(profile.distanceKm, 1) + " km");
  painter.drawText(QRectF(area.left() + 4, area.top() + 2, area.width() - 8, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   heading);
  painter.setPen(colour);
  painter.drawText(QRectF(area.left() + 4, area.top() + 20, area.width() - 8, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   Text(terrain::VerdictLine(profile, names)));
  // A saved picture is read without the words beside it: the gaps are named.
  if (!profile.Complete()) {
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left() + 4, area.top() + 2, area.width() - 8, 20), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("mezery v terénu: úseky bez výškových dat (%1 z %2 bodů)")
                         .arg(profile.unknownSamples)
                         .arg(profile.samples.size()));
  }
}

}  // namespace

ProfileFrame::ProfileFrame(const terrain::Profile& profile, const QRectF& area)
    : chart_(area.adjusted(kMarginLeft, kMarginTop, -kMarginRight, -kMarginBottom)), distanceKm_(profile.distanceKm) {
  bool any = false;
  const auto include = [&](double metres) {
    low_ = any ? std::min(low_, metres) : metres;
    high_ = any ? std::max(high_, metres) : metres;
    any = true;
  };
  for (const auto& sample : profile.samples) {
    if (const auto height = GroundWithBulge(sample)) include(*height);
    if (sample.lineOfSight) {
      include(*sample.lineOfSight + sample.fresnel);
      include(*sample.lineOfSight - sample.fresnel);
    }
  }
  if (!any) include(0);
  // Leaves 5 % above and below, but at least 10 m: 200 to 500 m becomes 185 to 515, and 200 to 220
  // becomes 190 to 230. The minimum also keeps high_ above low_ for flat ground, so ToPixel does
  // not divide by zero.
  const double room = std::max(10.0, (high_ - low_) * 0.05);
  low_ = std::floor(low_ - room);
  high_ = std::ceil(high_ + room);
}

// Pixels grow downwards, so metres are subtracted from the bottom: in a chart 100 pixels high for
// 0 to 200 m, 50 m lies 25 pixels above it.
QPointF ProfileFrame::ToPixel(double km, double metres) const {
  return {chart_.left() + chart_.width() * km / distanceKm_,
          chart_.bottom() - chart_.height() * (metres - low_) / (high_ - low_)};
}

std::optional<double> ProfileFrame::KmAt(double x) const {
  if (x < chart_.left() || x > chart_.right()) return std::nullopt;
  return (x - chart_.left()) / chart_.width() * distanceKm_;
}

void PaintProfile(QPainter& painter, const QRectF& area, const terrain::Profile& profile,
                  const terrain::EndNames& names) {
  painter.fillRect(area, Qt::white);
  const ProfileFrame frame(profile, area);
  painter.fillRect(frame.chart(), kSky);
  painter.save();
  // The clip holds for the chart's layers only; restore() must come before the axes and the title,
  // which lie outside the chart. The layers go from the ground up, so the translucent zone tints
  // the ground and the marks stay readable.
  painter.setClipRect(frame.chart());
  painter.setRenderHint(QPainter::Antialiasing);
  const std::vector<std::size_t> picked = ColumnPeaks(profile, frame);
  PaintGround(painter, profile, frame, picked);
  PaintZone(painter, profile, frame, picked);
  PaintSight(painter, profile, frame, picked);
  PaintStretches(painter, profile, frame);
  painter.restore();
  PaintAxes(painter, profile, frame);
  PaintTitle(painter, area, profile, names);
}

const terrain::ProfileSample& SampleAt(const terrain::Profile& profile, double km) {
  // Finds the sample by its share of the path, which is the nearest one only while samples are
  // evenly spaced from end to end. With 101 samples over 50 km, 12.3 km gives 24.6 and so index
  // 25, at 12.5 km.
  const double share = std::clamp(km / profile.distanceKm, 0.0, 1.0);
  const auto last = static_cast<double>(profile.samples.size() - 1);
  return profile.samples[static_cast<std::size_t>(std::lround(share * last))];
}

}  // namespace zemlan::profile
