/*
 * Turns a failure's kind and numbers into one Czech sentence that tells the operator what happened
 * and, for most kinds, what to check. The kind decides which other fields are read, so whoever
 * builds a failure must fill in the course, limits or position its sentence quotes. Numbers known
 * to be reasonable are rounded to whole degrees, while those that may be nonsense are shown nearly
 * as they came.
 */
#include "rotator_failure.h"

#include <cmath>

namespace zemlan::rotator {
namespace {

QString Where(const RotatorAddress& address) { return QString::fromStdString(address.device); }

// Rounds without wrapping to a compass course, so limits such as -180 or 450 stay recognisable.
QString Degrees(double value) { return QString::number(value, 'f', 0) + QStringLiteral("°"); }

// A number as the rotator gave it, however odd: "1e+17", "nan", "-8".
QString Answered(double value) { return QString::number(value, 'g', 6); }

// Both phrases must fit grammatically after "zkontroluj model a", where the garbled answer's
// message puts them.
QString WhatToCheck(const RotatorAddress& address) {
  return address.Network() ? QStringLiteral("port rotctld") : QStringLiteral("rychlost portu");
}

}  // namespace

// The remainder is taken after rounding: 359.7 rounds to 360 and is shown as 0°.
QString CompassText(double azimuth) {
  return QString::number(std::lround(CompassCourse(azimuth)) % 360) + QStringLiteral("°");
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// kind added without a message.
QString FailureMessage(const RotatorFailure& failure, const RotatorAddress& address) {
  switch (failure.kind) {
    case FailureKind::kUnknownModel:
      return QStringLiteral("Hamlib nezná rotátor modelu %1: vyber model v okně Rotátor (vypíše je rotctl -l).")
          .arg(address.model);
    case FailureKind::kNoSuchDevice:
      return address.Network()
                 ? QStringLiteral("Rotátor: počítač %1 není znám, zkontroluj adresu rotctld.").arg(Where(address))
                 : QStringLiteral("Rotátor: zařízení %1 neexistuje, zkontroluj kabel a port v okně Rotátor.")
                       .arg(Where(address));
    case FailureKind::kNoPermission:
      return QStringLiteral("Rotátor: nemáš právo otevřít %1, přidej se do skupiny dialout a přihlas se znovu.")
          .arg(Where(address));
    case FailureKind::kNotRunning:
      return QStringLiteral("Rotátor: na %1 neběží rotctld, spusť ho a zkontroluj adresu a port.").arg(Where(address));
    case FailureKind::kNoAnswer:
      // Whole seconds by integer division: 3000 ms gives 3, but 3500 would also read 3. Passing
      // the texts in a single arg call keeps a "%2" inside a device name from being taken for a
      // placeholder.
      return QStringLiteral("Rotátor na %1 neodpověděl do %2 s, zkontroluj, že je zapnutý a %3.")
          .arg(Where(address), QString::number(kAnswerTimeoutMs / 1000),
               address.Network() ? QStringLiteral("běží rotctld") : QStringLiteral("rychlost portu"));
    case FailureKind::kOutOfRange:
      return QStringLiteral("Rotátor odmítl azimut %1: otáčí se jen od %2 do %3, zkontroluj jeho meze.")
          .arg(Degrees(failure.course), Degrees(failure.range.lowest), Degrees(failure.range.highest));
    case FailureKind::kConnectionLost:
      return QStringLiteral("Rotátor: spojení s %1 se přerušilo, zkontroluj, že %2.")
          .arg(Where(address),
               address.Network() ? QStringLiteral("rotctld běží") : QStringLiteral("je rotátor připojený"));
    case FailureKind::kGarbled:
      return QStringLiteral("Rotátor na %1 odpověděl nesrozumitelně, zkontroluj model a %2.")
          .arg(Where(address), WhatToCheck(address));
    case FailureKind::kNotSerialPort:
      return QStringLiteral("Rotátor: %1 není sériový port, zadej v okně Rotátor port (např. /dev/ttyUSB0).")
          .arg(Where(address));
    case FailureKind::kBadSpeed:
      // Without a speed in the address none was set on the port, so the message names the default
      // one.
      return QStringLiteral("Rotátor: port %1 nebere rychlost %2, vyber v okně Rotátor jinou rychlost.")
          .arg(Where(address), address.speed ? QString::number(*address.speed) : QStringLiteral("výchozí"));
    // These limits failed SaneRange and may be infinite or not numbers, hence Answered rather than
    // Degrees.
    case FailureKind::kBadRange:
      return QStringLiteral("Rotátor na %1 má chybné meze %2 až %3, zkontroluj min_az a max_az.")
          .arg(Where(address), Answered(failure.range.lowest), Answered(failure.range.highest));
    // Only the position is suspect here; the session checks the limits before it reads a position.
    case FailureKind::kBadPosition:
      return QStringLiteral("Rotátor na %1 ohlásil polohu %2 mimo své meze od %3 do %4.")
          .arg(Where(address), Answered(failure.position), Degrees(failure.range.lowest),
               Degrees(failure.range.highest));
    case FailureKind::kRefusedCourse:
      return QStringLiteral("Rotátor na %1 odmítl natočení na %2, ač leží v mezích od %3 do %4.")
          .arg(Where(address), Degrees(failure.course), Degrees(failure.range.lowest), Degrees(failure.range.highest));
    case FailureKind::kUnsupported:
      return QStringLiteral("Rotátor na %1 tento příkaz neumí, zkontroluj model v okně Rotátor.").arg(Where(address));
    case FailureKind::kSwitchedOff:
      return QStringLiteral("Rotátor na %1 je vypnutý, zapni ho.").arg(Where(address));
    case FailureKind::kRefused:
      break;
  }
  return QStringLiteral("Rotátor na %1 příkaz odmítl, zkontroluj jeho nastavení a připojení.").arg(Where(address));
}

QString BadAddressMessage(const QString& text) {
  return QStringLiteral("„%1“ neurčuje rotátor: zadej host:port nebo MODEL@ZAŘÍZENÍ[:RYCHLOST].").arg(text);
}

}  // namespace zemlan::rotator
