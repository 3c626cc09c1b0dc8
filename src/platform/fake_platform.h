// A platform for tests: records what the program asked of the system and
// never sleeps or opens anything.
#pragma once

#include "platform.h"
#include "settings_table.h"

#include <QColor>
#include <QStringList>

#include <functional>
#include <vector>

namespace zemlan {

class FakePlatform : public Platform {
 public:
  struct Redrawn {
    QString control;  // the control's object name
    QColor background;
    QColor text;
  };

  // One line per request in order: "beep", "pause 100", "redraw vysledek", ...
  QStringList log;
  std::vector<Redrawn> redraws;
  QStringList opened;  // each address fully encoded
  QStringList errors;
  QStringList spoken;
  WorkArea workArea{0, 0, 1024, 738};
  QString time = QStringLiteral("12:34:56");
  // Whether the window system takes over moving a window.
  bool systemMove = true;
  std::filesystem::path settingsFile = settings::kFileName;
  // Runs inside Beep(), so that a test can make it fail.
  std::function<void()> onBeep;

  void Beep() override;
  void Pause(int milliseconds) override;
  void Redraw(QWidget* control) override;
  WorkArea DesktopWorkArea() override { return workArea; }
  void OpenAddress(const QUrl& address) override;
  QString TimeOfDay() override { return time; }
  bool StartSystemMove(QWidget* window) override;
  std::filesystem::path SettingsFile() override { return settingsFile; }
  void ShowError(const QString& message) override;
  void Speak(const QString& sentence) override;

  int Count(const QString& entry) const { return static_cast<int>(log.count(entry)); }
  void Clear();
};

}  // namespace zemlan
