// The operator's antenna as the main window knows it: the rotator chosen in
// zemlan.ini's [Rotator] section, where the antenna points, and whether it is
// turning. Its position is read about twice a second while it turns, every
// few seconds while it stands, and never while no rotator is set; nothing
// here waits for the rotator.
#pragma once

#include "ini_file.h"
#include "rotator_link.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

namespace zemlan {

class Antenna : public QObject {
  Q_OBJECT
 public:
  explicit Antenna(QObject* parent);

  // Reads [Rotator]; an address that names no rotator is told once and left unused.
  void Load(const IniFile& ini);
  // Adds [Rotator], once a rotator has been chosen; else nothing.
  void AddSettings(IniChanges& changes) const;
  void Choose(const rotator::RotatorAddress& address, int beamWidth);

  const std::optional<rotator::RotatorAddress>& address() const { return address_; }
  int beamWidth() const { return beamWidth_; }
  // Where the antenna pointed when last read, as a compass reads it.
  std::optional<double> heading() const { return heading_; }
  bool turning() const { return target_.has_value(); }

  void TurnTo(double course);
  void Stop();

 signals:
  // The heading, the rotator or whether it turns changed.
  void Changed();
  // A failure or a remark for the hint line, in Czech.
  void Tell(const QString& text);
  // The antenna reached the course it was sent to.
  void Arrived(int course);

 private:
  void Connect();
  void Poll();
  void Read(double azimuth);
  void Fail(const QString& message);
  void Settle();

  std::optional<rotator::RotatorAddress> address_;
  int beamWidth_;
  std::unique_ptr<rotator::RotatorLink> link_;
  QTimer poll_;
  std::optional<double> heading_;
  std::optional<double> target_;  // the course it turns to
  int standingPolls_ = 0;         // polls in a row that found it where it was
  QString lastFailure_;           // told once until the rotator answers again
};

}  // namespace zemlan
