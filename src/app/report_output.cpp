#include "report_output.h"

#include "visible_text.h"

#include <QByteArray>
#include <QString>

#include <cerrno>

namespace zemlan {

std::error_code PrintUtf8(std::FILE* stream, std::string_view text) {
  // A call or a name from a file reaches the terminal without its control characters.
  const std::string visible = VisibleText(text);
#ifdef _WIN32
  const QByteArray local = QString::fromStdString(visible).toLocal8Bit();
  const std::string_view bytes(local.constData(), static_cast<std::size_t>(local.size()));
#else
  const std::string_view bytes = visible;
#endif
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size()) return {};
  return {errno, std::generic_category()};
}

std::error_code ReportOutput::Finish() {
  if (!failure_ && std::fflush(stdout) != 0) failure_ = {errno, std::generic_category()};
  return failure_;
}

}  // namespace zemlan
