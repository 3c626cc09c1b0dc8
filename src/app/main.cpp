// ZEMLAN: the great-circle distance between two Maidenhead locators, large
// enough to read across the room.
#include "command_line.h"
#include "font_preload.h"
#include "form2.h"
#include "ini_file.h"
#include "qt_platform.h"
#include "termination_signals.h"
#include "zemlany.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char** argv) {
  const zemlan::CommandLineAnswer commandLine = zemlan::AnswerCommandLine(argc, argv);
  if (commandLine.map) return zemlan::WriteMap(argc, argv, *commandLine.map);
  if (commandLine.exitStatus) return *commandLine.exitStatus;
  // The font configuration is read on a second thread while Qt connects to
  // the display, and is ready before the first font is used.
  zemlan::FontPreload fontPreload;
  QApplication app(argc, argv);
  fontPreload.Wait();
  QApplication::setApplicationName(QStringLiteral("ZEMLAN"));
  zemlan::QtPlatform platform;
  zemlan::RemoveAbandonedWrites(platform.SettingsFile());

  zemlan::TZemlany Zemlany(platform);
  if (commandLine.speak) Zemlany.RequestSpokenResults();
  zemlan::TForm2 Form2(&Zemlany, Zemlany);
  Zemlany.SetDialog(&Form2);
  // Asked to end by a signal, the program closes its window as the user does,
  // and stores what it holds; asked by the session manager, it stores it at once.
  const zemlan::TerminationSignals closeOnSignals([&] { Zemlany.close(); });
  QObject::connect(&app, &QGuiApplication::commitDataRequest, [&](QSessionManager&) { Zemlany.FormDestroy(); });
  Zemlany.show();
  const int status = QApplication::exec();
  Zemlany.FormDestroy();
  return status;
}
