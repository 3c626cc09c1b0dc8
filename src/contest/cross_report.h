// The contest's evaluation in words, UTF-8: the organiser's results per
// band and category, a line per contact for tools, a letter per station and
// band, one HTML page to publish; and the operator's verdicts.
#pragma once

#include "cross_check.h"
#include "report.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zemlan::contest {

// The logs the evaluation was given, as the reports name them.
struct CrossLogs {
  std::vector<const Log*> logs;
  std::vector<std::string> names;  // the file names shown
  // Per log: the rule its claimed points follow, where another than the one
  // applied (ClaimedPointsFollow).
  std::vector<std::optional<Rules>> hints;
};

// The verdict for CSV: ok, nolog, unique, nil, call, locator, serial, time,
// dupe, unreadable, bad-locator, outside, incomplete.
std::string_view VerdictWord(Verdict verdict);
// The verdict in Czech: "potvrzeno", "NIL", "čas mimo toleranci".
std::string_view VerdictCzechWord(Verdict verdict);

// The heading of an evaluation: the rule and the tolerance.
std::string EvaluationHeading(const CrossOptions& options);

// For each band and category the results table, then the logs read and
// each left out and why, the hints on the rule and the clocks that run off.
void WriteResults(const Evaluation& evaluation, const CrossLogs& logs, const CrossOptions& options,
                  const ReportSink& sink);

// station;band;qso;date;time;call;locator;verdict;points;other, a line per
// contact; `other` names the other log's contact as CALL:QSO.
void WriteVerdictCsv(const Evaluation& evaluation, const CrossLogs& logs, const ReportSink& sink);

// Why the log was left out, in Czech: "b2.edi: druhý deník stanice OK1BBB …".
std::string LeftOutText(const LeftOut& leftOut, const CrossLogs& logs);

// The lines that tell a log's rule hint and its clock, where they apply.
std::string HintLines(const ContestGroup& group, const CrossLogs& logs);

// The letter to one station about one band: every contact lost or flagged,
// the reason and the other log's evidence, the score claimed and final.
std::string StationLetter(const ContestGroup& group, const StationResult& station, const CrossLogs& logs,
                          const CrossOptions& options);
// The letter's file name: "OK1KHL-P_144_20260606.txt".
std::string LetterName(const ContestGroup& group, const StationResult& station);

// One self-contained HTML page: the results per band and category, each
// station linking to its section of lost contacts.
std::string ResultsHtml(const Evaluation& evaluation, const CrossLogs& logs, const CrossOptions& options);

// The operator's column: a contact's verdict in Czech, and the other log's
// evidence where it decided against it.
std::string VerdictCell(const ContestGroup& group, const StationResult& station, const CrossLogs& logs,
                        std::size_t contact);

// The operator's line under the check: the score to expect.
std::string ExpectedScoreLine(const StationResult& station);

}  // namespace zemlan::contest
