// The log check's own cost, without the process around it: reading a log of
// 100,000 contacts, checking it by each rule, and writing the reports; in
// the command's memory (huge pages).
#include "adif_distance.h"
#include "contest_log.h"
#include "contest_rules.h"
#include "huge_pages.h"
#include "report.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// The count is also written out in EdiLog's [QSORecords;100000] line and in the benchmark names
// below, so a change here has to be made there too.
constexpr int kContacts = 100000;

// Shared by the benchmarks that read and check; at namespace scope it outlives each log they build
// with it.
zemlan::HugePageMemory memory;

// The braces evaluate their elements from left to right, so the draws have a fixed order and a
// given seed gives the same locators on each run. The first letter is I, J or K and the second M,
// N or O, which keeps the stations in one region.
std::string Locator(std::mt19937& random) {
  return std::string{static_cast<char>('I' + random() % 3),  static_cast<char>('M' + random() % 3),
                     static_cast<char>('0' + random() % 10), static_cast<char>('0' + random() % 10),
                     static_cast<char>('A' + random() % 24), static_cast<char>('A' + random() % 24)};
}

const std::string& EdiLog() {
  // Built on the first call only; later calls return the same string.
  static const std::string log = [] {
    std::mt19937 random(28);
    std::string text = "[REG1TEST;1]\r\nTDate=20260606;20260607\r\nPWWLo=JO70GQ\r\n[QSORecords;100000]\r\n";
    for (int i = 0; i < kContacts; ++i) {
      // The index makes each call different, and the claimed points are random from 0 to 1499, not
      // worked out from the locator.
      text += "260606;0" + std::to_string(8 + i % 3) + "15;OK1A" + std::to_string(i) + ";1;59;001;59;002;;" +
              Locator(random) + ";" + std::to_string(random() % 1500) + ";;N;;\r\n";
    }
    return text + "[END; OK1KHL]\r\n";
  }();
  return log;
}

const std::string& AdifLog() {
  static const std::string log = [] {
    std::mt19937 random(28);
    std::string text = "<ADIF_VER:5>3.1.4 <EOH>\r\n";
    for (int i = 0; i < kContacts; ++i) {
      const std::string call = "OK1A" + std::to_string(i);
      // An ADIF field states its length, which grows with the index: contact 7 is OK1A7 with
      // length 5, contact 99999 is OK1A99999 with length 9.
      text += "<CALL:" + std::to_string(call.size()) + ">" + call +
              " <QSO_DATE:8>20260606 <TIME_ON:4>0915 <BAND:2>2m <GRIDSQUARE:6>" + Locator(random) + " <EOR>\r\n";
    }
    return text;
  }();
  return log;
}

void BM_ReadEdi(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zemlan::contest::ReadLog(EdiLog(), &memory));
}

void BM_ReadAdif(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zemlan::contest::ReadLog(AdifLog(), &memory));
}

// The rules are a template argument so that each set can be registered as a benchmark of its own.
// The log is read before the loop, so only the check is timed.
template <zemlan::contest::Rules kRules>
void BM_Check(benchmark::State& state) {
  const auto log = zemlan::contest::ReadLog(EdiLog(), &memory);
  for (auto _ : state) benchmark::DoNotOptimize(zemlan::contest::CheckLog(*log, kRules, "JO70GQ", &memory));
}

void BM_Reports(benchmark::State& state) {
  const auto log = zemlan::contest::ReadLog(EdiLog(), &memory);
  const auto result = zemlan::contest::CheckLog(*log, zemlan::contest::Rules::Iaru, "JO70GQ");
  // One iteration makes both reports, so the time shown is their sum.
  for (auto _ : state) {
    benchmark::DoNotOptimize(zemlan::contest::ContactTable(*log, result));
    benchmark::DoNotOptimize(zemlan::contest::CsvReport(*log, result));
  }
}

void BM_AddDistances(benchmark::State& state) {
  const auto log = zemlan::contest::ReadLog(AdifLog(), &memory);
  // The text and the contacts must belong together: AdifLog() gives the very string that the log
  // was read from.
  for (auto _ : state) benchmark::DoNotOptimize(zemlan::contest::AddDistances(AdifLog(), *log, "JO70GQ"));
}

BENCHMARK(BM_ReadEdi)->Name("ReadLog/edi-100000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAdif)->Name("ReadLog/adif-100000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check<zemlan::contest::Rules::Iaru>)->Name("CheckLog/iaru-100000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check<zemlan::contest::Rules::Pa>)->Name("CheckLog/pa-100000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reports)->Name("Reports/table-and-csv-100000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddDistances)->Name("AddDistances/adif-100000")->Unit(benchmark::kMillisecond);

}  // namespace
