// Qt's own texts (the file dialogs, the dialog buttons, the usage's headings)
// in Czech, as the program's own.
#pragma once

#include <QTranslator>

namespace zemlan {

// Loads Qt's Czech translation from Qt's translations folder into
// `translator` and installs it in the application that runs now; where the
// translation is missing, Qt's texts stay English and the program goes on.
void InstallQtTranslation(QTranslator& translator);

}  // namespace zemlan
