/*
 * Converts a Qt file name; the wide string on Windows avoids its narrow code page.
 */
#include "file_path.h"

#include <QFile>

namespace zemlan {

std::filesystem::path FilePath(const QString& name) {
#ifdef _WIN32
  return std::filesystem::path(name.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(name).toStdString());
#endif
}

}  // namespace zemlan
