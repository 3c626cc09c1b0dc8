// A report on the terminal, in UTF-8 pieces: what the log check and the
// contest's evaluation print.
#pragma once

#include <cstdio>
#include <string_view>
#include <system_error>

namespace zemlan {

// Texts of the reports are UTF-8; the terminal gets them in its own encoding,
// which Qt takes to be UTF-8 on every system but Windows. Answers the
// system's reason where the stream took not all of it.
std::error_code PrintUtf8(std::FILE* stream, std::string_view text);

// The report on standard output: after the first write that fails, the rest
// is dropped, and the reason kept for the end.
class ReportOutput {
 public:
  void Print(std::string_view text) {
    if (!failure_) failure_ = PrintUtf8(stdout, text);
  }
  // Flushes what is left; the reason of the first failure, if any.
  std::error_code Finish();

 private:
  std::error_code failure_;
};

}  // namespace zemlan
