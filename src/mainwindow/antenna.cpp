#include "antenna.h"

#include "azimuth_range.h"
#include "codepage.h"
#include "settings_table.h"

#include <cmath>

namespace zemlan {
namespace {

constexpr int kStandingPollMs = 3000;
// A turn that has not moved for this many polls is over.
constexpr int kStandingPollsToGiveUp = 6;
constexpr double kMovedDegrees = 0.5;

}  // namespace

Antenna::Antenna(QObject* parent) : QObject(parent), beamWidth_(settings::kBeamWidth.fallback) {
  poll_.setSingleShot(true);
  connect(&poll_, &QTimer::timeout, this, &Antenna::Poll);
}

void Antenna::Load(const IniFile& ini) {
  const std::string text = ini.ReadString(settings::kRotator.section, settings::kRotator.key, {});
  beamWidth_ = std::clamp(ini.Read(settings::kBeamWidth), settings::kNarrowestBeam, settings::kWidestBeam);
  if (text.empty()) return;
  const std::optional<rotator::RotatorAddress> address = rotator::ParseRotatorAddress(text);
  if (!address) {
    emit Tell(rotator::BadAddressMessage(FromCp1250(text)));
    return;
  }
  Choose(*address, beamWidth_);
}

void Antenna::AddSettings(IniChanges& changes) const {
  if (!address_) return;
  changes.Set(settings::kRotator, ToCp1250(QString::fromStdString(rotator::FormatRotatorAddress(*address_))));
  changes.Set(settings::kBeamWidth, beamWidth_);
}

void Antenna::Choose(const rotator::RotatorAddress& address, int beamWidth) {
  beamWidth_ = beamWidth;
  if (!address_ || !(*address_ == address)) {
    address_ = address;
    heading_.reset();
    target_.reset();
    lastFailure_.clear();
    link_ = std::make_unique<rotator::RotatorLink>(address);
    Connect();
  }
  emit Changed();
  Poll();
}

void Antenna::Connect() {
  connect(link_.get(), &rotator::RotatorLink::Position, this, &Antenna::Read);
  connect(link_.get(), &rotator::RotatorLink::Turned, this, [this](double, double azimuth) { Read(azimuth); });
  connect(link_.get(), &rotator::RotatorLink::Stopped, this, [this] { Settle(); });
  connect(link_.get(), &rotator::RotatorLink::Failed, this,
          [this](const rotator::RotatorFailure&, const QString& message) { Fail(message); });
}

void Antenna::TurnTo(double course) {
  if (!link_) return;
  target_ = rotator::CompassCourse(course);
  standingPolls_ = 0;
  link_->Turn(*target_);
  poll_.start(rotator::kTurningPollMs);
  emit Changed();
}

void Antenna::Stop() {
  if (!link_) return;
  link_->Stop();
  Settle();
}

// The next reading, unless one is still under way.
void Antenna::Poll() {
  if (!link_) return;
  if (!link_->Busy()) link_->ReadPosition();
  poll_.start(turning() ? rotator::kTurningPollMs : kStandingPollMs);
}

void Antenna::Read(double azimuth) {
  lastFailure_.clear();
  const bool moved = !heading_ || rotator::AngleBetween(*heading_, azimuth) >= kMovedDegrees;
  heading_ = azimuth;
  if (target_) {
    standingPolls_ = moved ? 0 : standingPolls_ + 1;
    if (rotator::AngleBetween(azimuth, *target_) <= rotator::kArrivedWithinDegrees) {
      const int course = static_cast<int>(std::lround(*target_)) % 360;
      Settle();
      emit Arrived(course);
    } else if (standingPolls_ >= kStandingPollsToGiveUp) {
      emit Tell(QStringLiteral("  Anténa stojí na %1 a na %2 nedošla, zkontroluj rotátor.")
                    .arg(rotator::CompassText(azimuth), rotator::CompassText(*target_)));
      Settle();
    }
  }
  if (moved) emit Changed();
  if (!poll_.isActive()) poll_.start(turning() ? rotator::kTurningPollMs : kStandingPollMs);
}

void Antenna::Fail(const QString& message) {
  if (turning()) Settle();
  if (message == lastFailure_) return;
  lastFailure_ = message;
  emit Tell(QStringLiteral("  ") + message);
}

void Antenna::Settle() {
  target_.reset();
  standingPolls_ = 0;
  poll_.start(kStandingPollMs);
  emit Changed();
}

}  // namespace zemlan
