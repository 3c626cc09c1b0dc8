// ZEMLAN: the great-circle distance between two Maidenhead locators, large
// enough to read across the room.
#include "command_line.h"
#include "cross_command.h"
#include "exit_status.h"
#include "font_preload.h"
#include "form2.h"
#include "ini_file.h"
#include "qt_platform.h"
#include "qt_translation.h"
#include "settings_failure.h"
#include "termination_signals.h"
#include "zemlany.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>

namespace {

// A settings file that is there but unread (too large, no regular file,
// unreadable) is told of once, when the window is up; the window's handlers
// then read it as empty, and every write refuses to replace it.
void TellOfAnUnreadSettingsFile(zemlan::QtPlatform& platform, QObject* window) {
  const std::filesystem::path file = platform.SettingsFile();
  const std::error_code unread = zemlan::IniFile(file).readError();
  if (!unread) return;
  QTimer::singleShot(0, window, [&platform, file, unread] {
    zemlan::ReportFailure(platform, zemlan::ReadFailureMessage(file, unread));
  });
}

}  // namespace

int main(int argc, char** argv) {
  const zemlan::CommandLineAnswer commandLine = zemlan::AnswerCommandLine(argc, argv);
  if (commandLine.map) return zemlan::WriteMap(argc, argv, *commandLine.map);
  if (commandLine.log) return zemlan::CheckLogFiles(argc, argv, *commandLine.log);
  if (commandLine.cross) return zemlan::EvaluateContest(argc, argv, *commandLine.cross);
  if (commandLine.profile) return zemlan::RunProfileCommand(argc, argv, *commandLine.profile);
  if (commandLine.exitStatus) return *commandLine.exitStatus;
  // The font configuration is read on a second thread while Qt connects to
  // the display, and is ready before the first font is used.
  zemlan::FontPreload fontPreload;
  QApplication app(argc, argv);
  QTranslator qtTexts;
  zemlan::InstallQtTranslation(qtTexts);
  fontPreload.Wait();
  QApplication::setApplicationName(QStringLiteral("ZEMLAN"));
  zemlan::QtPlatform platform;
  zemlan::RemoveAbandonedWrites(platform.SettingsFile());

  zemlan::TZemlany Zemlany(platform);
  if (commandLine.speak) Zemlany.RequestSpokenResults();
  zemlan::TForm2 Form2(&Zemlany, Zemlany);
  Zemlany.SetDialog(&Form2);
  // Asked to end by a signal, the program closes its window as the user does,
  // and stores what it holds; asked by the session manager, it stores it at
  // once. Nobody need be there to answer an error box then: a failure goes to
  // the standard error output, and a failed save ends the program.
  const zemlan::TerminationSignals closeOnSignals([&] {
    platform.EndUnattended();
    Zemlany.close();
  });
  QObject::connect(&app, &QGuiApplication::commitDataRequest, [&](QSessionManager&) {
    platform.EndUnattended();
    if (!Zemlany.FormDestroy()) QCoreApplication::exit(zemlan::kExitFailure);
  });
  TellOfAnUnreadSettingsFile(platform, &Zemlany);
  Zemlany.show();
  int status = QApplication::exec();
  if (status == 0 && !Zemlany.FormDestroy()) status = zemlan::kExitFailure;
  return status;
}
