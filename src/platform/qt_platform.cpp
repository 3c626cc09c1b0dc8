#include "qt_platform.h"

#include "settings_table.h"

#ifdef ZEMLAN_HAVE_CANBERRA
#include <alsa/asoundlib.h>
#include <canberra.h>
#endif

#include <QApplication>
#include <QDesktopServices>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QTime>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace zemlan {

// The sound theme's bell is heard on Wayland too and where the X11 bell is
// switched off; where the sound theme cannot play, the X11 bell rings instead.
// On Windows QApplication::beep is MessageBeep(MB_OK), the system's own sound.
void QtPlatform::Beep() {
  if (!PlaySoundThemeBell()) QApplication::beep();
}

#ifdef ZEMLAN_HAVE_CANBERRA
QtPlatform::~QtPlatform() {
  if (sound_ != nullptr) ca_context_destroy(sound_);
}

namespace {

// ALSA prints a block of errors on every attempt where there is no sound card;
// a failed bell is answered once, below.
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool QtPlatform::PlaySoundThemeBell() {
  if (soundUnavailable_) return false;
  int result = CA_SUCCESS;
  if (sound_ == nullptr) {
    snd_lib_error_set_handler(IgnoreAlsaError);
    result = ca_context_create(&sound_);
    if (result == CA_SUCCESS) result = ca_context_open(sound_);
  }
  if (result == CA_SUCCESS)
    result = ca_context_play(sound_, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "ZEMLAN", nullptr);
  if (result == CA_SUCCESS) return true;
  soundUnavailable_ = true;
  qWarning("ZEMLAN: the sound theme cannot play its bell (%s); the X11 bell rings instead.", ca_strerror(result));
  return false;
}
#else
QtPlatform::~QtPlatform() = default;

bool QtPlatform::PlaySoundThemeBell() { return false; }
#endif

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

// The user's configuration folder: $XDG_CONFIG_HOME, by default ~/.config;
// on Windows the program's own folder in %APPDATA%.
std::filesystem::path QtPlatform::SettingsFile() {
#ifdef Q_OS_WIN
  const auto place = QStandardPaths::AppDataLocation;
#else
  const auto place = QStandardPaths::GenericConfigLocation;
#endif
  return std::filesystem::path(QStandardPaths::writableLocation(place).toStdU16String()) / settings::kFileName;
}

void QtPlatform::ShowError(const QString& message) {
  QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("ZEMLAN"), message);
}

void QtPlatform::Speak(const QString& sentence) {
  if (!speech_) speech_ = std::make_unique<Speech>();
  speech_->Say(sentence);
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
