// The chart of the profile in the window: drawn once per profile and size
// into a pixmap, the pointer's place told as a readout.
#pragma once

#include "profile.h"
#include "profile_text.h"

#include <QPixmap>
#include <QWidget>

#include <optional>

namespace zemlan::profile {

class ProfileView : public QWidget {
  Q_OBJECT
 public:
  explicit ProfileView(QWidget* parent);

  // The profile to show; nothing shows an empty chart with `note`.
  void Show(std::optional<terrain::Profile> profile, terrain::EndNames names, QString note);
  const std::optional<terrain::Profile>& profile() const { return profile_; }
  const terrain::EndNames& names() const { return names_; }

 signals:
  // The words for the place under the pointer; empty where it is off the path.
  void Readout(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Redraw();
  QString ReadoutAt(double x) const;

  std::optional<terrain::Profile> profile_;
  terrain::EndNames names_;
  QString note_;
  QPixmap picture_;
  std::optional<double> pointerX_;
};

// The readout's words for a sample: "12,3 km od JO70GQ · 34,5 km od JN89PR ·
// terén 412 m · odstup 23 m (45 % 1. Fresnelovy zóny)".
QString ReadoutText(const terrain::Profile& profile, const terrain::ProfileSample& sample,
                    const terrain::EndNames& names);

}  // namespace zemlan::profile
