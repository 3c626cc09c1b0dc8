// ZEMLAN: the great-circle distance between two Maidenhead locators, large
// enough to read across the room.
#include "application.h"
#include "command_line.h"
#include "form2.h"
#include "ini_file.h"
#include "qt_platform.h"
#include "settings_location.h"
#include "termination_signals.h"
#include "zemlany.h"

#include <QSessionManager>

int main(int argc, char** argv) {
  if (const std::optional<int> status = zemlan::AnswerCommandLine(argc, argv)) return *status;
  zemlan::QtPlatform platform;
  zemlan::Application app(argc, argv, platform);
  zemlan::Application::setApplicationName(QStringLiteral("ZEMLAN"));
  zemlan::RemoveAbandonedWrites(zemlan::SettingsFileLocation());

  zemlan::TZemlany Zemlany(platform);
  zemlan::TForm2 Form2(Zemlany);
  Zemlany.SetDialog(&Form2);
  // Asked to end by a signal, the program closes its window as the user does,
  // and stores what it holds; asked by the session manager, it stores it at once.
  const zemlan::TerminationSignals closeOnSignals([&] { Zemlany.close(); });
  QObject::connect(&app, &QGuiApplication::commitDataRequest,
                   [&](QSessionManager&) { zemlan::RunHandler(platform, [&] { Zemlany.SaveSettings(); }); });
  Zemlany.show();
  const int status = zemlan::Application::exec();
  zemlan::RunHandler(platform, [&] { Zemlany.FormDestroy(); });
  return status;
}
