#include "contest_log.h"

#include "log_text.h"
#include "readers.h"

namespace zemlan::contest {

std::optional<Log> ReadLog(std::string_view bytes) {
  const std::string_view text = WithoutByteOrderMark(bytes);
  Log log;
  log.encoding = DetectEncoding(bytes);
  if (LooksLikeEdi(text)) {
    ReadEdi(text, log);
  } else if (LooksLikeAdif(text)) {
    ReadAdif(text, log);
    // The readers count from the text; the records' places are the file's.
    const std::size_t markLength = bytes.size() - text.size();
    for (Contact& contact : log.contacts) contact.endOfRecord += markLength;
  } else {
    return std::nullopt;
  }
  return log;
}

}  // namespace zemlan::contest
