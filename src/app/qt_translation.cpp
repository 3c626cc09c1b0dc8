#include "qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace zemlan {

void InstallQtTranslation(QTranslator& translator) {
  // Czech whatever the system's language: every text of the program is.
  if (translator.load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&translator);
  }
}

}  // namespace zemlan
