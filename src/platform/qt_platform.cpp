#include "qt_platform.h"

#include <canberra.h>

#include <QApplication>
#include <QDesktopServices>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTime>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace zemlan {

QtPlatform::~QtPlatform() {
  if (sound_ != nullptr) ca_context_destroy(sound_);
}

// The sound theme's bell is heard on Wayland too and where the X11 bell is
// switched off; without a sound server the X11 bell rings instead.
void QtPlatform::Beep() {
  if (sound_ == nullptr && ca_context_create(&sound_) != CA_SUCCESS) sound_ = nullptr;
  const int played = sound_ == nullptr ? CA_ERROR_NOTAVAILABLE
                                       : ca_context_play(sound_, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION,
                                                         "ZEMLAN", nullptr);
  if (played != CA_SUCCESS) QApplication::beep();
}

void QtPlatform::Pause(int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }

void QtPlatform::Redraw(QWidget* control) { control->repaint(); }

WorkArea QtPlatform::DesktopWorkArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QRect area = screen->availableGeometry();
  return {area.x(), area.y(), area.x() + area.width(), area.y() + area.height()};
}

void QtPlatform::OpenAddress(const QUrl& address) { QDesktopServices::openUrl(address); }

QString QtPlatform::TimeOfDay() {
  const QLocale locale = QLocale::system();
  return locale.toString(QTime::currentTime(), TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
}

bool QtPlatform::StartSystemMove(QWidget* window) {
  QWindow* handle = window->windowHandle();
  return handle != nullptr && handle->startSystemMove();
}

void QtPlatform::ShowError(const QString& message) {
  QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("ZEMLAN"), message);
}

QString TimeFormatWithoutZone(const QString& format) {
  QString result;
  bool quoted = false;
  for (QChar c : format) {
    if (c == u'\'') quoted = !quoted;
    if (!quoted && c == u't') continue;
    result.append(c);
  }
  result = result.trimmed();
  return result.isEmpty() ? QStringLiteral("HH:mm:ss") : result;
}

}  // namespace zemlan
