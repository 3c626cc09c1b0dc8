// The services the program takes from the operating system, behind one
// interface so that tests can record them instead.
#pragma once

#include <QString>

#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

class QWidget;

namespace zemlan {

// The part of the primary screen that panels leave free, as screen edges.
struct WorkArea {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // The system's default beep.
  virtual void Beep() = 0;
  // A pause that blocks the user-interface thread.
  virtual void Pause(int milliseconds) = 0;
  // Draws a control at once, before the call returns.
  virtual void Redraw(QWidget* control) = 0;
  virtual WorkArea DesktopWorkArea() = 0;
  // Hands a web address or a mailto link to the desktop's default program.
  virtual void OpenAddress(const QUrl& address) = 0;
  // The local time of day in the system's long time format, without a time zone.
  virtual QString TimeOfDay() = 0;
  // Lets the window system move a window with the pointer while a mouse
  // button is held; false where the window system cannot.
  virtual bool StartSystemMove(QWidget* window) = 0;
  // Whether a mouse button is down, also while the window manager has taken
  // the pointer to drag a window's frame; false where that cannot be known.
  virtual bool PointerButtonDown() = 0;
  // Where the settings file zemlan.ini lives.
  virtual std::filesystem::path SettingsFile() = 0;
  // The standard error box for a failure raised out of an event handler.
  virtual void ShowError(const QString& message) = 0;
  // Says a Czech sentence aloud, cutting short the one still being said.
  // Where no speech engine answers, nothing is heard.
  virtual void Speak(const QString& sentence) = 0;
};

// Shows a failure in the standard error box: its message with a full stop
// appended. The platform's services and the settings reads never fail; a
// write of the settings that the system refuses is the one failure, and
// StoreSettings (window_settings.h), through which every handler writes,
// reports it so. A settings file that is there but cannot be read is told of
// once, at start.
inline void ReportFailure(Platform& platform, QString message) {
  if (!message.endsWith(u'.')) message += u'.';
  platform.ShowError(message);
}

// A service of the system that does not let go at the end of the program (a
// speech server that never answers) would hold the end for ever, and Qt's
// teardown would pull the ground from under it. The window has stored its
// settings before any service is let go: the program says why on stderr and
// ends at once, with success.
[[noreturn]] inline void EndWithoutWaitingFor(const char* service) {
  std::fprintf(stderr, "ZEMLAN: %s does not answer; the program ends without waiting for it.\n", service);
  std::_Exit(EXIT_SUCCESS);
}

}  // namespace zemlan
