#pragma once

#include "platform.h"
#include "speech.h"

#include <memory>

struct ca_context;

namespace zemlan {

// The platform services from Qt, for the real program. It is made after the
// application object and goes before it: the speech engine's thread runs Qt's
// code.
class QtPlatform : public Platform {
 public:
  QtPlatform() = default;
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;
  ~QtPlatform() override;

  void Beep() override;
  void Pause(int milliseconds) override;
  void Redraw(QWidget* control) override;
  WorkArea DesktopWorkArea() override;
  void OpenAddress(const QUrl& address) override;
  QString TimeOfDay() override;
  bool StartSystemMove(QWidget* window) override;
  std::filesystem::path SettingsFile() override;
  void ShowError(const QString& message) override;
  void Speak(const QString& sentence) override;

 private:
  // Rings the sound theme's bell; false, and never again tried, where it cannot.
  bool PlaySoundThemeBell();

  ca_context* sound_ = nullptr;  // the desktop's sound theme, opened at the first beep
  bool soundUnavailable_ = false;
  std::unique_ptr<Speech> speech_;  // started by the first sentence
};

// A time format without its time-zone part ("t", "tt", ...), which Qt's long
// format carries and a clock on the desk does not need.
QString TimeFormatWithoutZone(const QString& format);

}  // namespace zemlan
