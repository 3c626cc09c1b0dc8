#pragma once

#include "font_preload.h"
#include "platform.h"

#include <QApplication>

#include <exception>
#include <functional>

namespace zemlan {

// Shows a failure raised out of an event handler in the standard error box:
// the message with a full stop appended.
void ReportFailure(Platform& platform, QString message);

// Runs a handler; a failure it raises is reported and goes no further.
void RunHandler(Platform& platform, const std::function<void()>& handler);

// The application object: a failure that an event handler raises ends that
// handler and is shown in the standard error box; the program goes on.
// The font configuration is read while QApplication connects to the display:
// FontPreload comes first among the bases, so its thread starts before that.
class Application : private FontPreload, public QApplication {
 public:
  Application(int& argc, char** argv, Platform& platform);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  // The speech engine's thread runs Qt's code: it ends while Qt is whole.
  ~Application() override;
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  Platform& platform_;
};

}  // namespace zemlan
