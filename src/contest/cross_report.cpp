/*
 * Turns a finished evaluation into text for people and programs: plain-text result tables, a CSV
 * of the verdicts, a letter to one station and one HTML page. The indices tie the data together: a
 * station's log number leads into the parallel lists of logs, names and hints, while the station
 * number of an other line counts within its own group. The evaluation and the logs therefore have
 * to be the pair that belong together. WriteResults and WriteVerdictCsv pass their text to a sink
 * piece by piece, the remaining public functions return a string. The outputs share the same
 * helpers for ranking, verdict wording and evidence, so they agree with each other, and nothing
 * here changes a verdict or a score.
 */
#include "cross_report.h"

#include "log_text.h"

#include <algorithm>
#include <array>
#include <map>

namespace zemlan::contest {
namespace {

using VerdictWords = EnumWords<Verdict>;

// One row per verdict: the Czech words for readers, the short word for the CSV. The rows are
// looked up by position, so their order has to be that of the enum.
constexpr std::array<VerdictWords, kVerdictCount> kVerdictWords{{
    {Verdict::Ok, "potvrzeno", "ok"},
    {Verdict::NoLog, "protistanice neposlala deník", "nolog"},
    {Verdict::Unique, "unikát", "unique"},
    {Verdict::Nil, "NIL", "nil"},
    {Verdict::Call, "chybná značka", "call"},
    {Verdict::Locator, "chybný lokátor", "locator"},
    {Verdict::Serial, "chybné číslo", "serial"},
    {Verdict::Time, "čas mimo toleranci", "time"},
    {Verdict::Dupe, "opakované spojení", "dupe"},
    {Verdict::Unreadable, "nečitelný řádek", "unreadable"},
    {Verdict::BadLocator, "neplatný lokátor", "bad-locator"},
    {Verdict::Outside, "mimo čas závodu", "outside"},
    {Verdict::Incomplete, "neúplná výměna", "incomplete"},
}};
// Stops the build when a row is out of place, which would otherwise give a contact another
// verdict's words.
static_assert(InEnumOrder(kVerdictWords, &VerdictWords::value), "kVerdictWords follows Verdict");

// The losses the results table counts by kind, with their headings; the
// single-log check's faults are summed as "jiné".
struct LossColumn {
  std::string_view heading;
  Verdict verdict;
};
// The order here sets both the headings and the cells of the results table. A column added here
// also needs a letter in the alignment string of ResultsTable.
constexpr LossColumn kLossColumns[] = {
    {"NIL", Verdict::Nil},     {"zn.", Verdict::Call}, {"lok.", Verdict::Locator},
    {"čís.", Verdict::Serial}, {"čas", Verdict::Time}, {"opak.", Verdict::Dupe},
};
// Together with kLossColumns this covers the verdicts that lose points, each once. A losing
// verdict put in neither list would be missing from the table's loss counts.
constexpr Verdict kOtherLosses[] = {Verdict::Unreadable, Verdict::BadLocator, Verdict::Outside, Verdict::Incomplete};

using Row = std::vector<std::string>;

// Rows in columns as wide as their longest cell, counted in characters; the
// columns whose letter in `alignment` is 'R' to the right.
std::string AlignedTable(const std::vector<Row>& rows, std::string_view alignment) {
  // One width per letter of the alignment, so a row may have fewer cells than letters but not
  // more.
  std::vector<std::size_t> widths(alignment.size(), 0);
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], TextWidth(row[i]));
  }
  std::string text;
  for (const Row& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      // Cannot go below zero, because the first pass made each width at least as large as any cell
      // in its column.
      const std::size_t pad = widths[i] - TextWidth(row[i]);
      if (i > 0) line.append("  ");
      if (alignment[i] == 'R') line.append(pad, ' ');
      line.append(row[i]);
      // Left-aligned cells are padded after the text, and the blanks this leaves behind the last
      // cell are removed before the line break.
      if (alignment[i] != 'R') line.append(pad, ' ');
    }
    while (line.ends_with(' ')) line.pop_back();
    text.append(line).append("\n");
  }
  return text;
}

// The text with its control characters shown as '?': what a log's header
// says, in a line of the report.
std::string Visible(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    // The cast keeps the bytes of UTF-8 letters, which are negative where char is signed, from
    // counting as control characters. A tab or line break in a header becomes '?', so it cannot
    // split the report line.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return shown;
}

// "144 MHz, 2026-06-06"
std::string BandAndDay(const ContestGroup& group) {
  return std::to_string(group.bandMhz) + " MHz, " + DateText(group.day);
}

std::string GroupTitle(const ContestGroup& group) { return "Pásmo " + BandAndDay(group); }

// "84,3 %" of the claimed score kept; empty without a claim.
std::string ShareText(const StationResult& station) {
  // A claim of zero or less gives no share, which also keeps the division below from dividing by
  // zero.
  if (!station.claimedScore || *station.claimedScore <= 0) return {};
  // Multiplying first keeps one decimal in whole numbers, and the rest is cut, not rounded: 2 kept
  // of 3 claimed gives 666 and so "66,6 %". A score above the claim gives more than 100 %.
  const std::int64_t tenths = station.score * 1000 / *station.claimedScore;
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " %";
}

// Reads the station's tally by the enum's value, so a verdict that never occurred gives 0.
std::int64_t Count(const StationResult& station, Verdict verdict) {
  return station.byVerdict[static_cast<std::size_t>(verdict)];
}

// A category as the results tell it: the first log's spelling of a PSect
// that the logs write in any case.
struct Category {
  std::string shown;
  std::vector<const StationResult*> stations;
};

// The group's stations by category (PSect, compared without case), each
// ranked by the final score.
std::map<std::string, Category> Categories(const ContestGroup& group, const CrossLogs& logs) {
  // The key is the trimmed upper-case text, so "Single" and " SINGLE " fall together. The map's
  // order is the order of the categories in the reports, with the stations that name none first.
  std::map<std::string, Category> categories;
  for (const StationResult& station : group.stations) {
    const std::string& category = logs.logs[station.log]->category;
    Category& joined = categories[UpperText(TrimBlanks(category))];
    // Only the first station of a category sets the spelling shown; later ones just join it.
    if (joined.stations.empty()) joined.shown = TrimBlanks(category);
    // The pointers lead into the group's own stations, so the group has to outlive the map and its
    // vector must not change meanwhile.
    joined.stations.push_back(&station);
  }
  for (auto& [key, category] : categories) {
    std::stable_sort(category.stations.begin(), category.stations.end(),
                     [](const StationResult* a, const StationResult* b) {
                       // Higher scores come first and equal scores go by call; where both are
                       // equal, the stable sort keeps the order of the logs given.
                       return a->score != b->score ? a->score > b->score : a->call < b->call;
                     });
  }
  return categories;
}

std::string CategoryName(const std::string& category) { return category.empty() ? "bez kategorie" : category; }

// A dash tells a log that claims no score from one that claims 0.
std::string Claimed(const StationResult& station) {
  return station.claimedScore ? CzechNumber(*station.claimedScore) : "–";
}

// The ranks of stations sorted by score: equal scores share a rank.
std::vector<std::size_t> Ranks(const std::vector<const StationResult*>& stations) {
  std::vector<std::size_t> ranks;
  for (std::size_t i = 0; i < stations.size(); ++i) {
    // A shared rank uses up the places behind it: scores 100, 90, 90, 80 get ranks 1, 2, 2, 4.
    // This compares neighbours only, so the stations must come in sorted by score.
    ranks.push_back(i > 0 && stations[i]->score == stations[i - 1]->score ? ranks.back() : i + 1);
  }
  return ranks;
}

// Builds the plain-text table for one category, whose stations must already be ranked. Each row
// has 5 cells, then 6 loss counts, then 4 more, and the alignment string holds a letter for each
// of the 15. The loss columns leave out contacts without a log and unique ones, as those keep
// their points.
std::string ResultsTable(const std::vector<const StationResult*>& stations) {
  std::vector<Row> rows;
  Row heading{"pořadí", "značka", "lokátor", "QSO", "uznáno"};
  for (const LossColumn& column : kLossColumns) heading.emplace_back(column.heading);
  for (const char* cell : {"jiné", "deník", "výsledek", "podíl"}) heading.emplace_back(cell);
  rows.push_back(heading);
  const std::vector<std::size_t> ranks = Ranks(stations);
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const StationResult& station = *stations[i];
    Row row{std::to_string(ranks[i]) + ".", PrintableText(station.call), PrintableText(station.own),
            std::to_string(station.claimedContacts), std::to_string(station.keptContacts)};
    for (const LossColumn& column : kLossColumns) row.push_back(std::to_string(Count(station, column.verdict)));
    std::int64_t other = 0;
    for (const Verdict verdict : kOtherLosses) other += Count(station, verdict);
    row.push_back(std::to_string(other));
    row.push_back(Claimed(station));
    row.push_back(CzechNumber(station.score));
    row.push_back(ShareText(station));
    rows.push_back(std::move(row));
  }
  return AlignedTable(rows, "RLLRRRRRRRRRRRR");
}

// The other log's line as evidence: its time, the call, the serials and the
// locator it logged.
std::string Evidence(const ContestGroup& group, const OtherLine& other, const CrossLogs& logs) {
  // Two steps are needed: the other line's station number counts within the group, and that
  // station's log number then finds the log with the contact itself.
  const StationResult& station = group.stations[other.station];
  const Contact& line = logs.logs[station.log]->contacts[other.contact];
  // Contacts are numbered from 0 inside and from 1 in the reports, so index 11 reads "QSO 12".
  return "v deníku " + PrintableText(station.call) + " QSO " + std::to_string(other.contact + 1) + ": " +
         TimeText(line.time) + " " + PrintableText(line.call) + ", dal " + PrintableText(line.sentSerial) +
         ", přijal " + PrintableText(line.receivedSerial) + ", lokátor " + PrintableText(line.locator);
}

// Requires that the station has a clock offset, which HintLines checks before calling. The sign
// becomes a word: -7 reads "7 min pozadu" (behind), 7 reads "7 min napřed" (ahead).
std::string ClockLine(const StationResult& station) {
  const std::int64_t offset = *station.clockOffsetMinutes;
  return "hodiny deníku " + PrintableText(station.call) + " jdou asi o " +
         std::to_string(offset < 0 ? -offset : offset) + " min " + (offset < 0 ? "pozadu" : "napřed");
}

// Makes text fit for both element content and double-quoted attributes. It goes through the input
// once, so the '&' of an entity just written is not escaped again. Control characters become '?',
// while UTF-8 bytes pass through thanks to the unsigned cast.
std::string HtmlEscaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped.append("&amp;");
        break;
      case '<':
        escaped.append("&lt;");
        break;
      case '>':
        escaped.append("&gt;");
        break;
      case '"':
        escaped.append("&quot;");
        break;
      default:
        escaped.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    }
  }
  return escaped;
}

// The anchor of a station's section: letters, digits and '-' only.
std::string Anchor(const ContestGroup& group, const StationResult& station) {
  // For OK1ABC/P with log number 3 this gives "s144-20260606-OK1ABC-P-3". The log number at the
  // end keeps sections apart whose calls become equal once other characters turn into '-'.
  std::string anchor = "s" + std::to_string(group.bandMhz) + "-" + group.day + "-";
  for (const char c : station.call) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    anchor.push_back(plain ? c : '-');
  }
  return anchor + "-" + std::to_string(station.log);
}

// Wider than the losses: a contact whose partner sent no log, or a unique one, is flagged although
// it keeps its points. The letter lists by this test, the HTML page by Keeps.
bool Flagged(const ContactVerdict& verdict) { return verdict.verdict != Verdict::Ok; }

}  // namespace

// Direct lookup by the enum's value, which the check on the table's order makes valid. The view
// points into constant data, so it may be kept.
std::string_view VerdictWord(Verdict verdict) { return kVerdictWords[static_cast<std::size_t>(verdict)].csv; }
std::string_view VerdictCzechWord(Verdict verdict) { return kVerdictWords[static_cast<std::size_t>(verdict)].czech; }

std::string EvaluationHeading(const CrossOptions& options) {
  return "Vyhodnocení podle pravidel " + RuleHeading(options.rules) + "; tolerance času " +
         std::to_string(options.toleranceMinutes) + " min";
}

// Gives one line without a line break: the log's name and the reason. Header texts are quoted as
// the log has them, apart from control characters, so the reader sees what was rejected.
std::string LeftOutText(const LeftOut& leftOut, const CrossLogs& logs) {
  const Log& log = *logs.logs[leftOut.log];
  std::string why;
  switch (leftOut.reason) {
    case LeftOutReason::NotEdi:
      why = "není deník EDI";
      break;
    case LeftOutReason::NotWhole:
      why = "deník není celý nebo nesouhlasí sám se sebou";
      break;
    case LeftOutReason::NoCall:
      why = "neuvádí značku stanice (PCall)";
      break;
    case LeftOutReason::NoBand:
      why = "PBand „" + Visible(log.band) + "“ neurčuje pásmo";
      break;
    case LeftOutReason::NoDate:
      why = "neuvádí datum závodu (TDate)";
      break;
    case LeftOutReason::OwnLocator:
      why = "vlastní lokátor „" + Visible(log.ownLocator) + "“ pro tato pravidla neplatí";
      break;
    case LeftOutReason::SecondLog:
      // The one reason that uses the kept index, which names the log that counts instead of this
      // one.
      why =
          "druhý deník stanice " + PrintableText(log.stationCall) + " v pásmu a dni; platí " + logs.names[leftOut.kept];
      break;
  }
  return logs.names[leftOut.log] + ": vynechán – " + why;
}

// Collects advice on the group's logs, and the text is empty when there is none. A station can get
// two lines, one for points that follow another rule and one for its clock.
std::string HintLines(const ContestGroup& group, const CrossLogs& logs) {
  std::string text;
  for (const StationResult& station : group.stations) {
    if (const std::optional<Rules> hint = logs.hints[station.log]) {
      const std::string_view name = Describe(*hint).name;
      text.append(logs.names[station.log])
          .append(": body v deníku odpovídají pravidlům ")
          .append(name)
          .append("; zkus --rules ")
          .append(name)
          .append("\n");
    }
    // The limit itself is still accepted in both directions: with a notice limit of 5, offsets of
    // 5 and -5 say nothing, 6 and -6 are reported.
    if (station.clockOffsetMinutes &&
        (*station.clockOffsetMinutes > kClockNoticeMinutes || *station.clockOffsetMinutes < -kClockNoticeMinutes)) {
      text.append(ClockLine(station)).append("\n");
    }
  }
  return text;
}

// Sends the heading, then for each group its category tables and hints, and finally the list of
// logs. That list accounts for the logs twice over: the ones that took part with their band and
// contact count, then the ones left out with the reason.
void WriteResults(const Evaluation& evaluation, const CrossLogs& logs, const CrossOptions& options,
                  const ReportSink& sink) {
  sink(EvaluationHeading(options) + "\n");
  for (const ContestGroup& group : evaluation.groups) {
    sink("\n" + GroupTitle(group) + "\n");
    for (const auto& [key, category] : Categories(group, logs)) {
      sink("Kategorie " + Visible(CategoryName(category.shown)) + "\n");
      sink(ResultsTable(category.stations));
    }
    const std::string hints = HintLines(group, logs);
    if (!hints.empty()) sink(hints);
  }
  // Counts the logs given, including those left out below.
  sink("\nDeníky (" + std::to_string(logs.logs.size()) + "):\n");
  for (const ContestGroup& group : evaluation.groups) {
    for (const StationResult& station : group.stations) {
      sink(logs.names[station.log] + ": " + PrintableText(station.call) + ", " + std::to_string(group.bandMhz) +
           " MHz, " + std::to_string(station.contacts.size()) + " spojení\n");
    }
  }
  for (const LeftOut& leftOut : evaluation.leftOut) sink(LeftOutText(leftOut, logs) + "\n");
}

// Writes one line per contact of each station that took part, lost or not. The last field is the
// other station's call and contact number, such as "OK1ABC:12", and stays empty where the verdict
// has no other line.
void WriteVerdictCsv(const Evaluation& evaluation, const CrossLogs& logs, const ReportSink& sink) {
  sink("station;band;qso;date;time;call;locator;verdict;points;other\n");
  std::string lines;
  for (const ContestGroup& group : evaluation.groups) {
    for (const StationResult& station : group.stations) {
      const Log& log = *logs.logs[station.log];
      for (std::size_t i = 0; i < station.contacts.size(); ++i) {
        const Contact& contact = log.contacts[i];
        // The verdicts run parallel to the log's contacts, so one index serves both.
        const ContactVerdict& verdict = station.contacts[i];
        lines.append(PrintableText(station.call)).append(";").append(std::to_string(group.bandMhz)).append(";");
        lines.append(std::to_string(i + 1)).append(";").append(DateText(contact.date)).append(";");
        lines.append(TimeText(contact.time)).append(";").append(PrintableText(contact.call)).append(";");
        lines.append(PrintableText(contact.locator)).append(";").append(VerdictWord(verdict.verdict)).append(";");
        lines.append(std::to_string(verdict.points)).append(";");
        if (verdict.other) {
          lines.append(PrintableText(group.stations[verdict.other->station].call))
              .append(":")
              .append(std::to_string(verdict.other->contact + 1));
        }
        lines.append("\n");
        // Lines are gathered and handed on once they pass 65536 bytes, which saves a sink call per
        // contact without holding the whole CSV in memory.
        if (lines.size() > 65536) {
          sink(lines);
          lines.clear();
        }
      }
    }
  }
  // Sends what the last batch left over. The text may be empty here, for example when no station
  // took part.
  sink(lines);
}

// Words one contact's verdict for both the letter and the HTML page. The result is plain text, so
// the page has to escape it.
std::string VerdictCell(const ContestGroup& group, const StationResult& station, const CrossLogs& logs,
                        std::size_t contact) {
  const ContactVerdict& verdict = station.contacts[contact];
  std::string cell(VerdictCzechWord(verdict.verdict));
  // For a miscopied call the other line belongs to the station that was meant, so its call can be
  // named.
  if (verdict.verdict == Verdict::Call && verdict.other) {
    cell.append(" (myšleno ").append(PrintableText(group.stations[verdict.other->station].call)).append(")");
  }
  // Evidence is given only for lost contacts; one that keeps its points needs no proof even when
  // its partner's line is known.
  if (verdict.other && !Keeps(verdict.verdict)) cell.append("; ").append(Evidence(group, *verdict.other, logs));
  return cell;
}

// Counts kept contacts against the lines in the log, not against the number the header claims, so
// the total can differ from the claim printed above it in the letter. The multiplier and the
// claimed score appear only where there are any.
std::string ExpectedScoreLine(const StationResult& station) {
  std::string line = "Po vyhodnocení: " + std::to_string(station.keptContacts) + " z " +
                     std::to_string(station.contacts.size()) + " spojení, body " + CzechNumber(station.points);
  if (station.multiplier) line.append(", násobič ").append(std::to_string(*station.multiplier));
  line.append(", výsledek ").append(CzechNumber(station.score));
  if (station.claimedScore) line.append(" (deník uvádí ").append(CzechNumber(*station.claimedScore)).append(")");
  return line + "\n";
}

std::string StationLetter(const ContestGroup& group, const StationResult& station, const CrossLogs& logs,
                          const CrossOptions& options) {
  const Log& log = *logs.logs[station.log];
  std::string letter = "Vyhodnocení deníku " + PrintableText(station.call) + ", pásmo " + BandAndDay(group) + " (" +
                       logs.names[station.log] + ")\n" + EvaluationHeading(options) + "\n\n";
  // The heading is a row of its own, so more than one row means that at least one contact was
  // flagged.
  std::vector<Row> rows{{"QSO", "čas", "značka", "lokátor", "vyhodnocení"}};
  for (std::size_t i = 0; i < station.contacts.size(); ++i) {
    if (!Flagged(station.contacts[i])) continue;
    const Contact& contact = log.contacts[i];
    // The number is the contact's place in the whole log, not in this shorter list, so the station
    // can find the line.
    rows.push_back({std::to_string(i + 1), TimeText(contact.time), PrintableText(contact.call),
                    PrintableText(contact.locator), VerdictCell(group, station, logs, i)});
  }
  letter.append(rows.size() > 1 ? "Spojení ztracená nebo označená:\n" + AlignedTable(rows, "RLLLL")
                                : std::string("Všechna spojení potvrzena.\n"));
  letter.append("\nDeník uvádí: ")
      .append(std::to_string(station.claimedContacts))
      .append(" spojení, výsledek ")
      .append(Claimed(station))
      .append("\n");
  letter.append(ExpectedScoreLine(station));
  return letter;
}

// Characters other than ASCII letters and digits become '-', so the '/' of a portable call cannot
// act as a path separator: OK1ABC/P on 144 MHz gives "OK1ABC-P_144_20260606.txt".
std::string LetterName(const ContestGroup& group, const StationResult& station) {
  std::string name;
  for (const char c : station.call) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    name.push_back(plain ? c : '-');
  }
  return name + "_" + std::to_string(group.bandMhz) + "_" + group.day + ".txt";
}

// Builds the whole page in memory in two passes over the groups: first the ranked tables, then a
// section of lost contacts per station. The calls in the tables link to those sections.
std::string ResultsHtml(const Evaluation& evaluation, const CrossLogs& logs, const CrossOptions& options) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">\n<title>Výsledky závodu</title>\n"
      "<style>body{font-family:sans-serif;margin:1em}table{border-collapse:collapse;margin-bottom:1em}"
      "th,td{border:1px solid #999;padding:2px 6px}td.n{text-align:right}th{background:#ddd}</style>\n"
      "</head>\n<body>\n<h1>Výsledky závodu</h1>\n<p>" +
      HtmlEscaped(EvaluationHeading(options)) + "</p>\n";
  for (const ContestGroup& group : evaluation.groups) {
    page.append("<h2>").append(HtmlEscaped(GroupTitle(group))).append("</h2>\n");
    for (const auto& [key, category] : Categories(group, logs)) {
      const std::vector<const StationResult*>& stations = category.stations;
      page.append("<h3>Kategorie ").append(HtmlEscaped(CategoryName(category.shown))).append("</h3>\n<table>\n<tr>");
      for (const char* heading :
           {"pořadí", "značka", "lokátor", "QSO", "uznáno", "ztraceno", "deník", "výsledek", "podíl"}) {
        page.append("<th>").append(heading).append("</th>");
      }
      page.append("</tr>\n");
      const std::vector<std::size_t> ranks = Ranks(stations);
      for (std::size_t i = 0; i < stations.size(); ++i) {
        const StationResult& station = *stations[i];
        page.append("<tr><td class=\"n\">").append(std::to_string(ranks[i])).append(".</td>");
        // The link works only because the section heading below takes its id from the same Anchor
        // call.
        page.append("<td><a href=\"#").append(Anchor(group, station)).append("\">");
        page.append(HtmlEscaped(PrintableText(station.call)))
            .append("</a></td><td>")
            .append(HtmlEscaped(PrintableText(station.own)));
        page.append("</td><td class=\"n\">").append(std::to_string(station.claimedContacts));
        page.append("</td><td class=\"n\">").append(std::to_string(station.keptContacts));
        // One total replaces the loss columns of the text table: the log's contact lines less
        // those kept. The cast makes the subtraction signed.
        page.append("</td><td class=\"n\">")
            .append(std::to_string(static_cast<std::int64_t>(station.contacts.size()) - station.keptContacts));
        page.append("</td><td class=\"n\">").append(HtmlEscaped(Claimed(station)));
        page.append("</td><td class=\"n\">").append(HtmlEscaped(CzechNumber(station.score)));
        page.append("</td><td class=\"n\">").append(HtmlEscaped(ShareText(station))).append("</td></tr>\n");
      }
      page.append("</table>\n");
    }
  }
  page.append("<h2>Ztracená spojení</h2>\n");
  for (const ContestGroup& group : evaluation.groups) {
    for (const StationResult& station : group.stations) {
      // Sections follow the order of the group's stations, not the ranking of the tables above.
      const Log& log = *logs.logs[station.log];
      page.append("<h3 id=\"")
          .append(Anchor(group, station))
          .append("\">")
          .append(HtmlEscaped(PrintableText(station.call)));
      page.append(" – ").append(HtmlEscaped(GroupTitle(group))).append("</h3>\n");
      // Stations without a loss still get their heading, as the link from the table needs a
      // target, but no empty table.
      if (station.keptContacts == static_cast<std::int64_t>(station.contacts.size())) {
        page.append("<p>Žádné spojení neztratil.</p>\n");
        continue;
      }
      page.append("<table>\n<tr><th>QSO</th><th>čas</th><th>značka</th><th>lokátor</th><th>vyhodnocení</th></tr>\n");
      for (std::size_t i = 0; i < station.contacts.size(); ++i) {
        // Skips whatever keeps its points, so contacts without the partner's log and unique ones
        // do not show up here, though the letter lists them.
        if (Keeps(station.contacts[i].verdict)) continue;
        const Contact& contact = log.contacts[i];
        page.append("<tr><td class=\"n\">").append(std::to_string(i + 1)).append("</td><td>");
        page.append(TimeText(contact.time)).append("</td><td>").append(HtmlEscaped(PrintableText(contact.call)));
        page.append("</td><td>").append(HtmlEscaped(PrintableText(contact.locator))).append("</td><td>");
        page.append(HtmlEscaped(VerdictCell(group, station, logs, i))).append("</td></tr>\n");
      }
      page.append("</table>\n");
    }
  }
  page.append("</body>\n</html>\n");
  return page;
}

}  // namespace zemlan::contest
