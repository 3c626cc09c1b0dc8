/*
 * Appends a line to one common log for each recorded request, which keeps the order across kinds;
 * most kinds also fill a list of their own.
 */
#include "fake_platform.h"

#include <QWidget>

namespace zemlan {

void FakePlatform::Beep() {
  log.append(QStringLiteral("beep"));
  // Runs after the log entry, so a beep that throws is still recorded.
  if (onBeep) onBeep();
}

void FakePlatform::Pause(int milliseconds) { log.append(QStringLiteral("pause %1").arg(milliseconds)); }

void FakePlatform::Redraw(QWidget* control) {
  log.append(QStringLiteral("redraw ") + control->objectName());
  // The colours are copied at the moment of the call, so later changes to the control don't alter
  // the record.
  const QPalette& palette = control->palette();
  redraws.push_back(
      {control->objectName(), palette.color(control->backgroundRole()), palette.color(control->foregroundRole())});
}

void FakePlatform::OpenAddress(const QUrl& address) {
  const QString encoded = address.toString(QUrl::FullyEncoded);
  log.append(QStringLiteral("open ") + encoded);
  opened.append(encoded);
}

bool FakePlatform::StartSystemMove(QWidget* window) {
  log.append(QStringLiteral("system move ") + window->objectName());
  return systemMove;
}

void FakePlatform::ShowError(const QString& message) {
  log.append(QStringLiteral("error ") + message);
  errors.append(message);
}

void FakePlatform::Speak(const QString& sentence) {
  log.append(QStringLiteral("speak ") + sentence);
  spoken.append(sentence);
}

// Empties the records only; the preset answers, such as time and systemMove, and the onBeep hook
// stay.
void FakePlatform::Clear() {
  log.clear();
  redraws.clear();
  opened.clear();
  errors.clear();
  spoken.clear();
}

}  // namespace zemlan
