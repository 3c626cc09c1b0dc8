// ZEMLAN: the great-circle distance between two Maidenhead locators, large
// enough to read across the room.
#include "application.h"
#include "command_line.h"
#include "form2.h"
#include "qt_platform.h"
#include "zemlany.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = zemlan::AnswerCommandLine(argc, argv)) return *status;
  zemlan::QtPlatform platform;
  zemlan::Application app(argc, argv, platform);
  zemlan::Application::setApplicationName(QStringLiteral("ZEMLAN"));

  zemlan::TZemlany Zemlany(platform);
  zemlan::TForm2 Form2(Zemlany);
  Zemlany.SetDialog(&Form2);
  Zemlany.show();
  const int status = zemlan::Application::exec();
  zemlan::RunHandler(platform, [&] { Zemlany.FormDestroy(); });
  return status;
}
