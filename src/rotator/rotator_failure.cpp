#include "rotator_failure.h"

#include <cmath>

namespace zemlan::rotator {
namespace {

QString Where(const RotatorAddress& address) { return QString::fromStdString(address.device); }

QString Degrees(double value) { return QString::number(value, 'f', 0) + QStringLiteral("°"); }

// A number as the rotator gave it, however odd: "1e+17", "nan", "-8".
QString Answered(double value) { return QString::number(value, 'g', 6); }

QString WhatToCheck(const RotatorAddress& address) {
  return address.Network() ? QStringLiteral("že na tom portu běží rotctld") : QStringLiteral("rychlost portu");
}

}  // namespace

QString CompassText(double azimuth) {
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
      return QStringLiteral("Rotátor na %1 neodpověděl do %2 s, zkontroluj, že je zapnutý a připojený%3.")
          .arg(Where(address), QString::number(kAnswerTimeoutMs / 1000),
               address.Network() ? QStringLiteral(" a že na tom portu běží rotctld")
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
          .arg(Where(address), WhatToCheck(address));
    case FailureKind::kNotSerialPort:
      return QStringLiteral(
                 "Rotátor: %1 není sériový port, zadej v okně Rotátor port, na kterém je rotátor "
                 "(například /dev/ttyUSB0).")
          .arg(Where(address));
    case FailureKind::kBadSpeed:
      return QStringLiteral(
                 "Rotátor: port %1 nebere rychlost %2, vyber v okně Rotátor rychlost, kterou umí ovladač rotátoru.")
          .arg(Where(address), address.speed ? QString::number(*address.speed) : QStringLiteral("výchozí"));
    case FailureKind::kBadRange:
      return QStringLiteral(
                 "Rotátor na %1 má chybně nastavené meze azimutu (od %2 do %3), zkontroluj min_az a max_az "
                 "v nastavení rotátoru.")
          .arg(Where(address), Answered(failure.range.lowest), Answered(failure.range.highest));
    case FailureKind::kBadPosition:
      return QStringLiteral(
                 "Rotátor na %1 ohlásil polohu %2, která neleží v jeho mezích od %3 do %4; zkontroluj model a %5.")
          .arg(Where(address), Answered(failure.position), Degrees(failure.range.lowest),
               Degrees(failure.range.highest), WhatToCheck(address));
    case FailureKind::kRefusedCourse:
      return QStringLiteral(
                 "Rotátor na %1 odmítl natočení na %2, ač leží v jeho mezích od %3 do %4; zkontroluj, že "
                 "není zablokovaný a že je vybrán správný model.")
          .arg(Where(address), Degrees(failure.course), Degrees(failure.range.lowest), Degrees(failure.range.highest));
    case FailureKind::kUnsupported:
      return QStringLiteral("Rotátor na %1 tento příkaz neumí, zkontroluj, že je v okně Rotátor vybrán správný model.")
          .arg(Where(address));
    case FailureKind::kSwitchedOff:
      return QStringLiteral("Rotátor na %1 je vypnutý, zapni ho.").arg(Where(address));
    case FailureKind::kRefused:
      break;
  }
  return QStringLiteral("Rotátor na %1 příkaz odmítl, zkontroluj jeho nastavení a připojení.").arg(Where(address));
}

QString BadAddressMessage(const QString& text) {
  return QStringLiteral(
             "„%1“ neurčuje rotátor: zadej host:port programu rotctld (například localhost:4533), nebo "
             "MODEL@ZAŘÍZENÍ[:RYCHLOST] (například 603@/dev/ttyUSB0:9600).")
      .arg(text);
}

}  // namespace zemlan::rotator
