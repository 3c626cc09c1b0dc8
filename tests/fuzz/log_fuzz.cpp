// libFuzzer target for the contest log readers, both rules, the reports and
// the ADIF copy with distances (which UTF-16 logs do not get): any file content. The reports keep one CSV
// line per contact, and the copy reads back as the log did, with a distance
// wherever one was added.
#include "adif_distance.h"
#include "contest_log.h"
#include "contest_rules.h"
#include "report.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckReports(const zemlan::contest::Log& log, const zemlan::contest::CheckResult& result) {
  Check(result.contacts.size() == log.contacts.size());
  const std::string csv = zemlan::contest::CsvReport(log, result);
  Check(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')) == log.contacts.size() + 1);
  Check(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), ';')) == 8 * (log.contacts.size() + 1));
  (void)zemlan::contest::ContactTable(log, result);
  (void)zemlan::contest::TotalsTable(log, result);
  (void)zemlan::contest::NoticeLines(log, 20);
}

void CheckCopy(std::string_view bytes, const zemlan::contest::Log& log, std::string_view own) {
  const zemlan::contest::WithDistances copy = zemlan::contest::AddDistances(bytes, log, own);
  Check(copy.bytes.size() >= bytes.size());
  const auto again = zemlan::contest::ReadLog(copy.bytes);
  Check(again && again->contacts.size() == log.contacts.size());
  for (std::size_t i = 0; i < log.contacts.size(); ++i) Check(again->contacts[i].call == log.contacts[i].call);
  Check(zemlan::contest::AddDistances(copy.bytes, *again, own).added == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)zemlan::contest::DetectEncoding(bytes);
  const auto log = zemlan::contest::ReadLog(bytes);
  if (!log) return 0;
  for (const std::string_view own : {std::string_view("JO70GQ"), std::string_view(log->ownLocator)}) {
    CheckReports(*log, zemlan::contest::CheckLog(*log, zemlan::contest::Rules::Iaru, own));
    CheckReports(*log, zemlan::contest::CheckLog(*log, zemlan::contest::Rules::Pa, own));
    if (log->format == zemlan::contest::Format::Adif && log->encoding != zemlan::contest::Encoding::Utf16) {
      CheckCopy(bytes, *log, own);
    }
  }
  return 0;
}
