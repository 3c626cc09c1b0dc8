// The operator's antenna as the main window knows it: the rotator chosen in
// zemlan.ini's [Rotator] section, where the antenna points, and whether it is
// turning. Its position is read about twice a second while it turns, every
// few seconds while it stands, and never while no rotator is set; nothing
// here waits for the rotator.
#pragma once

#include "ini_file.h"
#include "rotator_control.h"
#include "rotator_turn.h"
#include "stored_rotator.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace zemlan {

class Antenna : public QObject {
  Q_OBJECT
 public:
  // What talks to the rotator at an address: Hamlib, or a test's own.
  using RotatorMaker = std::function<std::unique_ptr<rotator::RotatorControl>(const rotator::RotatorAddress&)>;

  // A turn not there within `turnBoundSeconds` is given up on.
  explicit Antenna(QObject* parent, RotatorMaker makeRotator = {}, int turnBoundSeconds = rotator::kTurnBoundSeconds);

  // Reads [Rotator]; an address that names no rotator is told once and left unused.
  void Load(const IniFile& ini);
  // Adds [Rotator], once a rotator has been chosen; else nothing.
  void AddSettings(IniChanges& changes) const;
  void Choose(const rotator::RotatorAddress& address, int beamWidth);

  const std::optional<rotator::RotatorAddress>& address() const { return address_; }
  int beamWidth() const { return beamWidth_; }
  // Where the antenna pointed when last read, as a compass reads it.
  std::optional<double> heading() const { return heading_; }
  bool turning() const { return turn_ != nullptr; }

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
  void TakeReading(double azimuth);
  void Reach(double course);
  void GiveUpTurn(double azimuth);
  void FailedCommand(const rotator::RotatorFailure& failure, const QString& message);
  void FailedReading(const rotator::RotatorFailure& failure, const QString& message);
  void EndTurn();

  RotatorMaker makeRotator_;
  std::optional<rotator::RotatorAddress> address_;
  int beamWidth_;
  int turnBoundSeconds_;
  std::unique_ptr<rotator::RotatorControl> rotator_;
  std::unique_ptr<rotator::RotatorTurn> turn_;
  QTimer poll_;
  std::optional<double> heading_;
  std::optional<double> lateCourse_;  // a turn given up on, still told should it get there
  bool stopping_ = false;             // Esc was pressed and the rotator has not answered yet
  QString lastFailure_;               // a failed reading is told once until one succeeds
  bool outOfReach_ = false;           // the hint line says that the rotator cannot be reached
};

}  // namespace zemlan
