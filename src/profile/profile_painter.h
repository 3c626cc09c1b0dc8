// The picture of a profile, for the window and the saved files alike: the
// ground with the earth's bulge, the line of sight, the first Fresnel zone
// and its 60 %, the stretches where the ground enters them, the axes and the
// verdict.
#pragma once

#include "profile.h"
#include "profile_text.h"

#include <QPointF>
#include <QRectF>

#include <optional>

class QPainter;

namespace zemlan::profile {

// Where the chart of the profile lies in a picture of `area`, and how its
// km and metres map to pixels.
class ProfileFrame {
 public:
  ProfileFrame(const terrain::Profile& profile, const QRectF& area);
  const QRectF& chart() const { return chart_; }
  QPointF ToPixel(double km, double metres) const;
  // The km from the own station under a pixel's column, within the path;
  // empty beside the chart.
  std::optional<double> KmAt(double x) const;
  double LowestMetres() const { return low_; }
  double HighestMetres() const { return high_; }

 private:
  QRectF chart_;
  double distanceKm_;
  double low_ = 0;
  double high_ = 1;
};

// Paints the whole picture into `area`.
void PaintProfile(QPainter& painter, const QRectF& area, const terrain::Profile& profile,
                  const terrain::EndNames& names);

// The sample nearest to a km from the own station.
const terrain::ProfileSample& SampleAt(const terrain::Profile& profile, double km);

}  // namespace zemlan::profile
