#include "antenna.h"

#include "azimuth_range.h"
#include "rotator_link.h"
#include "settings_table.h"

#include <cmath>

namespace zemlan {
namespace {

constexpr int kStandingPollMs = 3000;
constexpr double kMovedDegrees = 0.5;

std::unique_ptr<rotator::RotatorControl> MakeRotatorLink(const rotator::RotatorAddress& address) {
  return std::make_unique<rotator::RotatorLink>(address);
}

int WholeCourse(double course) { return static_cast<int>(std::lround(course)) % 360; }

QString TurningHint(double course) {
  return QStringLiteral("  Natáčím anténu na %1, Esc ji zastaví.").arg(rotator::CompassText(course));
}

// A failure that a later reading shows over: the rotator was out of reach,
// not refusing what it was asked.
bool OutOfReach(rotator::FailureKind kind) {
  switch (kind) {
    case rotator::FailureKind::kOutOfRange:
    case rotator::FailureKind::kRefusedCourse:
    case rotator::FailureKind::kUnsupported:
      return false;
    default:
      return true;
  }
}

}  // namespace

Antenna::Antenna(QObject* parent, RotatorMaker makeRotator, int turnBoundSeconds)
    : QObject(parent),
      makeRotator_(makeRotator ? std::move(makeRotator) : MakeRotatorLink),
      beamWidth_(settings::kBeamWidth.fallback),
      turnBoundSeconds_(turnBoundSeconds) {
  poll_.setSingleShot(true);
  connect(&poll_, &QTimer::timeout, this, &Antenna::Poll);
}

// Each start of the window tells anew what is wrong with the rotator: its
// hints have taken the hint line.
void Antenna::Load(const IniFile& ini) {
  lastFailure_.clear();
  const rotator::StoredRotator stored = rotator::ReadStoredRotator(ini);
  beamWidth_ = stored.beamWidth;
  if (stored.text.isEmpty()) return;
  if (!stored.address) {
    emit Tell(rotator::BadAddressMessage(stored.text));
    return;
  }
  Choose(*stored.address, beamWidth_);
}

void Antenna::AddSettings(IniChanges& changes) const {
  if (address_) rotator::StoreRotator(changes, *address_, beamWidth_);
}

void Antenna::Choose(const rotator::RotatorAddress& address, int beamWidth) {
  beamWidth_ = beamWidth;
  if (!address_ || !(*address_ == address)) {
    EndTurn();
    address_ = address;
    heading_.reset();
    lateCourse_.reset();
    stopping_ = false;
    lastFailure_.clear();
    outOfReach_ = false;
    rotator_ = makeRotator_(address);
    Connect();
  }
  emit Changed();
  Poll();
}

// While a turn is under way, it follows the rotator's answers itself.
void Antenna::Connect() {
  connect(rotator_.get(), &rotator::RotatorControl::Position, this, [this](double azimuth) {
    if (!turn_) TakeReading(azimuth);
  });
  connect(rotator_.get(), &rotator::RotatorControl::Stopped, this, [this] {
    stopping_ = false;
    emit Tell(QStringLiteral("  Anténa zastavena."));
  });
  connect(rotator_.get(), &rotator::RotatorControl::Failed, this,
          [this](const rotator::RotatorFailure& failure, const QString& message) {
            if (turn_) return;
            if (stopping_) {
              stopping_ = false;
              FailedCommand(failure, message);
            } else {
              FailedReading(failure, message);
            }
          });
}

void Antenna::TurnTo(double course) {
  if (!rotator_) return;
  EndTurn();
  lateCourse_.reset();
  stopping_ = false;
  poll_.stop();
  turn_ = std::make_unique<rotator::RotatorTurn>(*rotator_, course, turnBoundSeconds_);
  connect(turn_.get(), &rotator::RotatorTurn::Reading, this, &Antenna::TakeReading);
  connect(turn_.get(), &rotator::RotatorTurn::Arrived, this, [this] { Reach(turn_->course()); });
  connect(turn_.get(), &rotator::RotatorTurn::Overdue, this, &Antenna::GiveUpTurn);
  connect(turn_.get(), &rotator::RotatorTurn::Failed, this,
          [this](const rotator::RotatorFailure& failure, const QString& message) {
            EndTurn();
            FailedCommand(failure, message);
          });
  connect(turn_.get(), &rotator::RotatorTurn::Interrupted, this, &Antenna::FailedCommand);
  connect(turn_.get(), &rotator::RotatorTurn::Resumed, this, [this] {
    outOfReach_ = false;
    emit Tell(TurningHint(turn_->course()));
  });
  emit Tell(TurningHint(turn_->course()));
  turn_->Start();
  emit Changed();
}

void Antenna::Stop() {
  if (!rotator_) return;
  EndTurn();
  stopping_ = true;
  rotator_->Stop();
}

// The next reading while the antenna stands, unless one is still under way.
void Antenna::Poll() {
  if (!rotator_ || turn_) return;
  if (!rotator_->Busy()) rotator_->ReadPosition();
  poll_.start(kStandingPollMs);
}

// A reading after the rotator was told out of reach says that it answers again.
void Antenna::TakeReading(double azimuth) {
  lastFailure_.clear();
  if (outOfReach_ && !turn_) {
    emit Tell(QStringLiteral("  Rotátor odpovídá: anténa míří na %1.").arg(rotator::CompassText(azimuth)));
  }
  outOfReach_ = false;
  const bool moved = !heading_ || rotator::AngleBetween(*heading_, azimuth) >= kMovedDegrees;
  heading_ = azimuth;
  if (lateCourse_ && rotator::AngleBetween(azimuth, *lateCourse_) <= rotator::kArrivedWithinDegrees) {
    const double course = *lateCourse_;
    lateCourse_.reset();
    emit Arrived(WholeCourse(course));
  }
  if (moved) emit Changed();
}

void Antenna::Reach(double course) {
  EndTurn();
  emit Arrived(WholeCourse(course));
}

// A rotator that is slow or braked may yet get there: its arrival is still told.
void Antenna::GiveUpTurn(double azimuth) {
  const double course = turn_->course();
  const int seconds = turn_->boundSeconds();
  EndTurn();
  lateCourse_ = course;
  emit Tell(QStringLiteral("  Anténa stojí na %1 a na %2 nedošla ani za %3 s, zkontroluj rotátor.")
                .arg(rotator::CompassText(azimuth), rotator::CompassText(course))
                .arg(seconds));
}

// A command the operator gave is told whenever it fails, whatever the hint line shows.
void Antenna::FailedCommand(const rotator::RotatorFailure& failure, const QString& message) {
  lastFailure_ = message;
  outOfReach_ = OutOfReach(failure.kind);
  emit Tell(QStringLiteral("  ") + message);
}

void Antenna::FailedReading(const rotator::RotatorFailure& failure, const QString& message) {
  if (message == lastFailure_) return;
  FailedCommand(failure, message);
}

// Reads go on at the standing pace.
void Antenna::EndTurn() {
  if (turn_) {
    turn_->Abandon();
    turn_.release()->deleteLater();
    emit Changed();
  }
  if (rotator_) poll_.start(kStandingPollMs);
}

}  // namespace zemlan
