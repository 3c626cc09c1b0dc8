// The answers of a log check in UTF-8: a table for the operator, CSV for
// tools, the totals against the header's claims, and what was passed over.
#pragma once

#include "contest_log.h"
#include "contest_rules.h"

#include <functional>
#include <string>
#include <string_view>

namespace zemlan::contest {

// The kilometres with one decimal, rounded down as the points are ("223.9"
// for 223.96 km, which scores 224), with the given decimal separator.
std::string KilometresText(long double kilometres, char decimalSeparator);

// The characters of a UTF-8 text: its bytes that do not continue one.
std::size_t TextWidth(std::string_view text);

// The text with each character that is not printable, or that would split a
// CSV line, and each byte that is no UTF-8, shown as '?'.
std::string PrintableText(std::string_view text);

// A contact's date YYYYMMDD as 2026-06-06 and time HHMM as 14:03; empty for
// a text of another length.
std::string DateText(std::string_view date);
std::string TimeText(std::string_view time);

// The CSV mark of a contact: ok, differs, bad-locator, dupe, outside,
// incomplete, unreadable.
std::string_view MarkWord(Mark mark);
// The mark in Czech words (UTF-8), as the contact table writes it.
std::string_view MarkCzechWord(Mark mark);

// Takes a report piece by piece, so that a long log's report is never held
// whole.
using ReportSink = std::function<void(std::string_view)>;

// The header line qso;date;time;call;locator;km;points;claimed;mark and a
// line per contact; km with one decimal, empty where a locator is not valid,
// claimed empty where the log has none.
void WriteCsvReport(const Log& log, const CheckResult& result, const ReportSink& sink);
std::string CsvReport(const Log& log, const CheckResult& result);

// A column after the marks: its heading and the cell of the contact at an index.
struct ExtraColumn {
  std::string_view heading;
  std::function<std::string(std::size_t)> cell;
};

// A line per contact with Czech headings and marks (an unreadable line by its
// number), in columns counted in characters and as wide as their longest
// value; the extra column, where given, after the marks.
void WriteContactTable(const Log& log, const CheckResult& result, const ReportSink& sink,
                       const ExtraColumn* extra = nullptr);
std::string ContactTable(const Log& log, const CheckResult& result);

// The totals by the rule beside the header's claims and the differences, in
// columns wide enough for the longest; a line more where the activity
// contest's score is claimed without the multiplier.
std::string TotalsTable(const Log& log, const CheckResult& result);

// A line per notice (NoticeText), at most `limit` of them and then how many
// more there are.
std::string NoticeLines(const Log& log, std::size_t limit);

}  // namespace zemlan::contest
