/*
 * Keeps exceptions derived from std::exception from leaving an event handler by passing each event
 * through RunHandler, which shows their message.
 */
#include "application.h"

namespace zemlan {

void ReportFailure(Platform& platform, QString message) {
  // A message that already ends with a full stop doesn't get a second one.
  if (!message.endsWith(u'.')) message += u'.';
  platform.ShowError(message);
}

void RunHandler(Platform& platform, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& failure) {
    ReportFailure(platform, QString::fromUtf8(failure.what()));
  }
}

Application::Application(int& argc, char** argv, Platform& platform)
    : FontPreload(), QApplication(argc, argv), platform_(platform) {
  Wait();
}

Application::~Application() { platform_.EndSpeech(); }

bool Application::notify(QObject* receiver, QEvent* event) {
  // Stays false when the handler throws, so Qt is told that the event was not handled.
  bool handled = false;
  RunHandler(platform_, [&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

}  // namespace zemlan
