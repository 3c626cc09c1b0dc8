/*
 * Turns a rotator's failure into a Czech message that says what went wrong and what to check. The
 * kind selects the text, and several kinds give different advice for a rotctld and for a directly
 * driven rotator, as the address tells. The course and the range are read only for a course out of
 * range, and the code only for the general message at the end.
 */
#include "rotator_failure.h"

#include <cmath>

namespace zemlan::rotator {
namespace {

// For the network model this is host:port, so messages about a rotctld show the port as well.
QString Where(const RotatorAddress& address) { return QString::fromStdString(address.device); }

// Rounds to whole degrees but does not reduce to one turn, so limits such as -180 or 450 are shown
// as the rotator has them.
QString Degrees(double value) { return QString::number(value, 'f', 0) + QStringLiteral("°"); }

}  // namespace

QString CompassText(double azimuth) {
  // Rounding can reach a full turn again: 359.6 becomes 360, which the remainder brings back to 0.
  return QString::number(std::lround(CompassCourse(azimuth)) % 360) + QStringLiteral("°");
}

QString FailureMessage(const RotatorFailure& failure, const RotatorAddress& address) {
  switch (failure.kind) {
    case FailureKind::kUnknownModel:
      return QStringLiteral("Hamlib nezná rotátor modelu %1: vyber model v okně Rotátor (seznam vypíše rotctl -l).")
          .arg(address.model);
    case FailureKind::kNoSuchDevice:
      return address.Network()
                 ? QStringLiteral("Rotátor: počítač %1 není znám, zkontroluj adresu rotctld.").arg(Where(address))
                 : QStringLiteral(
                       "Rotátor: zařízení %1 neexistuje, zkontroluj kabel rotátoru a port "
                       "v okně Rotátor.")
                       .arg(Where(address));
    case FailureKind::kNoPermission:
      return QStringLiteral(
                 "Rotátor: nemáš právo otevřít %1, přidej se do skupiny dialout (sudo adduser $USER "
                 "dialout) a přihlas se znovu.")
          .arg(Where(address));
    case FailureKind::kNotRunning:
      return QStringLiteral("Rotátor: na %1 neběží rotctld, spusť ho a zkontroluj adresu a port.").arg(Where(address));
    case FailureKind::kNoAnswer:
      // The 3 s in the text repeats kAnswerTimeoutMs, so the two must change together. RotatorLink
      // reports this same kind when its own timer runs out.
      return QStringLiteral("Rotátor na %1 neodpověděl do 3 s, zkontroluj, že je zapnutý a připojený%2.")
          .arg(Where(address), address.Network() ? QStringLiteral(" a že na tom portu běží rotctld")
                                                 : QStringLiteral(" a že má správnou rychlost portu"));
    case FailureKind::kOutOfRange:
      return QStringLiteral("Rotátor odmítl azimut %1: otáčí se jen od %2 do %3, zkontroluj jeho meze.")
          .arg(Degrees(failure.course), Degrees(failure.range.lowest), Degrees(failure.range.highest));
    case FailureKind::kConnectionLost:
      return QStringLiteral("Rotátor: spojení s %1 se přerušilo, zkontroluj, že %2.")
          .arg(Where(address),
               address.Network() ? QStringLiteral("rotctld běží") : QStringLiteral("je rotátor připojený"));
    case FailureKind::kGarbled:
      return QStringLiteral("Rotátor na %1 odpověděl nesrozumitelně, zkontroluj model a %2.")
          .arg(Where(address),
               address.Network() ? QStringLiteral("že na tom portu běží rotctld") : QStringLiteral("rychlost portu"));
    case FailureKind::kRefused:
      // Leaves the switch for the general message below, where a kind without a case of its own
      // would also end.
      break;
  }
  return QStringLiteral("Rotátor na %1 ohlásil chybu Hamlibu %2, zkontroluj jeho nastavení a připojení.")
      .arg(Where(address))
      .arg(failure.code);
}

QString BadAddressMessage(const QString& text) {
  // Both examples have to remain addresses that ParseRotatorAddress accepts, since the operator
  // may copy them.
  return QStringLiteral(
             "„%1“ neurčuje rotátor: zadej host:port programu rotctld (například localhost:4533), nebo "
             "MODEL@ZAŘÍZENÍ[:RYCHLOST] (například 603@/dev/ttyUSB0:9600).")
      .arg(text);
}

}  // namespace zemlan::rotator
