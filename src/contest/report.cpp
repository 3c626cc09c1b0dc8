/*
 * Renders a checked log as CSV, an aligned table, totals beside the header's claims, and notices.
 * The two Write functions build lines in the buffer of a PieceWriter, which passes full pieces to
 * the sink and the rest when it goes out of scope; CsvReport and ContactTable run the same
 * functions into a string. Contacts and their results are paired by index, so the result needs an
 * entry for each contact of the log. Column widths count characters, not bytes, because the Czech
 * words and possibly the log's texts hold multibyte letters.
 */
#include "report.h"

#include "log_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace zemlan::contest {
namespace {

constexpr long double kHairTenths = 1e-8L;  // IaruPoints' hair, in tenths of a kilometre

// How each mark reads in the table and in CSV.
using MarkWords = EnumWords<Mark>;

constexpr std::array<MarkWords, kMarkCount> kMarkWords{{
    {Mark::Unreadable, "nečitelný řádek", "unreadable"},
    {Mark::Duplicate, "duplicitní", "dupe"},
    {Mark::BadLocator, "chybný lokátor", "bad-locator"},
    {Mark::Outside, "mimo čas závodu", "outside"},
    {Mark::Incomplete, "neúplná výměna", "incomplete"},
    {Mark::Differs, "body se liší", "differs"},
    {Mark::Ok, "v pořádku", "ok"},
}};

// The words are found by index, so a row out of place would mislabel contacts. A row left out at
// the end would be zero-filled and fail here too.
static_assert(InEnumOrder(kMarkWords, &MarkWords::value), "kMarkWords follows Mark");

const MarkWords& WordsOf(Mark mark) { return kMarkWords[static_cast<std::size_t>(mark)]; }

// The text right-aligned in a column of `width` characters.
void AppendRight(std::string& line, std::string_view text, std::size_t width) {
  // Bytes would pad too little: "čas" has four bytes but three characters.
  const std::size_t characters = TextWidth(text);
  // A longer text is written whole and pushes the rest of the line to the right; nothing is cut.
  if (characters < width) line.append(width - characters, ' ');
  line.append(text);
}

void AppendLeft(std::string& line, std::string_view text, std::size_t width) {
  line.append(text);
  const std::size_t characters = TextWidth(text);
  if (characters < width) line.append(width - characters, ' ');
}

std::string OptionalNumber(const std::optional<std::int64_t>& number) {
  return number ? std::to_string(*number) : std::string();
}

// The widths of the contact table's columns: the headings' unless a value
// is longer.
struct ContactColumns {
  std::size_t number = 6;
  std::size_t call = 12;
  std::size_t locator = 8;
  std::size_t claimed = 7;
};

ContactColumns ColumnsFor(const Log& log) {
  ContactColumns columns;
  // The last contact has the highest number and so the longest one.
  columns.number = std::max(columns.number, std::to_string(log.contacts.size()).size());
  for (const Contact& contact : log.contacts) {
    // Measured on the text as it is printed, since PrintableText can turn several bytes into one
    // '?'.
    columns.call = std::max(columns.call, TextWidth(PrintableText(contact.call)));
    columns.locator = std::max(columns.locator, TextWidth(PrintableText(contact.locator)));
    // The claimed points follow the computed ones with no separator, so the two extra characters
    // keep a gap between them.
    columns.claimed = std::max(columns.claimed, OptionalNumber(contact.claimedPoints).size() + 2);
  }
  return columns;
}

// The contact table's line: its cells, each in its column.
struct ContactCells {
  // Views only: the strings behind them must last until AppendContactLine returns, as temporaries
  // in the call's own argument do.
  std::string_view number, date, time, call, locator, kilometres, points, claimed, mark;
};

void AppendContactLine(std::string& table, const ContactCells& cells, const ContactColumns& columns) {
  AppendRight(table, cells.number, columns.number);
  table.append("  ");
  // Ten characters hold a date such as 2026-06-06, and the five below a time such as 14:03.
  AppendLeft(table, cells.date, 10);
  table.append("  ");
  AppendLeft(table, cells.time, 5);
  table.append("  ");
  AppendLeft(table, cells.call, columns.call);
  table.append(" ");
  AppendLeft(table, cells.locator, columns.locator);
  AppendRight(table, cells.kilometres, 11);
  AppendRight(table, cells.points, 7);
  AppendRight(table, cells.claimed, columns.claimed);
  // The mark is not padded, so WriteContactTable adds the blanks itself when another column
  // follows.
  table.append("  ").append(cells.mark);
}

// The totals table's line: a label and three numbers, or their headings.
struct TotalCells {
  std::string_view label, computed, claimed, difference;
};

constexpr std::size_t kLabelWidth = 18;
constexpr std::size_t kShortestNumberColumn = 10;

std::string ClaimText(const Claim& claim) {
  // Takes precedence over a number; the dash below stands for a claim that is absent.
  if (claim.unreadable) return "nečitelné";
  return claim.number ? std::to_string(*claim.number) : "–";
}

// Claimed minus computed: 1200 claimed against 1250 computed gives "-50". A surplus gets an
// explicit plus, zero no sign, and a claim without a number an empty text.
std::string DifferenceText(const Claim& claim, std::int64_t computed) {
  if (!claim.number) return {};
  const std::int64_t difference = *claim.number - computed;
  std::string text = difference > 0 ? "+" : "";
  return text.append(std::to_string(difference));
}

// Collects lines and hands them on in pieces of about this size.
constexpr std::size_t kPieceBytes = std::size_t{64} * 1024;

class PieceWriter {
 public:
  // The room above the piece size lets the line that crosses the limit often fit without a
  // reallocation. The sink is held by reference and must outlive the writer.
  explicit PieceWriter(const ReportSink& sink) : sink_(sink) { text_.reserve(kPieceBytes + 256); }
  // A copy would send the same buffered text to the sink a second time from its destructor.
  PieceWriter(const PieceWriter&) = delete;
  PieceWriter& operator=(const PieceWriter&) = delete;
  // Sends what is left after the last full piece. The sink must not throw here, since destructors
  // are noexcept.
  ~PieceWriter() { Flush(); }

  // The line being built; call LineDone after each.
  std::string& text() { return text_; }
  void LineDone() {
    // Tested only between lines, so a piece holds whole lines and may be somewhat longer than
    // kPieceBytes.
    if (text_.size() >= kPieceBytes) Flush();
  }

 private:
  void Flush() {
    if (!text_.empty()) sink_(text_);
    // Emptied in place, so the references that callers took from text() remain valid.
    text_.clear();
  }

  const ReportSink& sink_;
  std::string text_;
};

// The text is complete once `write` returns, because the PieceWriter inside it has been destroyed
// by then.
std::string Collected(const std::function<void(const ReportSink&)>& write) {
  std::string text;
  write([&text](std::string_view piece) { text.append(piece); });
  return text;
}

}  // namespace

// The text with each character that is not printable, or that would split a
// CSV line, and each byte that is no UTF-8, shown as '?'.
std::string PrintableText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const char c = text.front();
    const std::size_t length = static_cast<unsigned char>(c) < 0x80 ? 1 : Utf8SequenceLength(text);
    // Above U+00A0 (C2 A0): no controls and no blanks.
    const bool shows =
        length == 1 ? c >= '!' && c <= '~' && c != ';' && c != '"' : length > 1 && text.substr(0, 2) > "\xC2\xA0";
    // The comparison goes by unsigned bytes and thus in code-point order. Blanks fail the ASCII
    // test as well, so "OK1 ABC;" becomes "OK1?ABC?".
    if (shows) {
      shown.append(text.substr(0, length));
    } else {
      shown.push_back('?');
    }
    // An invalid byte has length 0 and must still be consumed, or the loop would not end. A
    // rejected multibyte character is consumed whole and leaves one '?'.
    text.remove_prefix(std::max<std::size_t>(length, 1));
  }
  return shown;
}

// The characters of a UTF-8 text: its bytes that do not continue one.
std::size_t TextWidth(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string DateText(std::string_view date) {
  // Only the length is tested, which keeps the substr calls in range; the digits are copied as
  // they are.
  if (date.size() != 8) return {};
  return std::string(date.substr(0, 4)) + '-' + std::string(date.substr(4, 2)) + '-' + std::string(date.substr(6, 2));
}

std::string TimeText(std::string_view time) {
  if (time.size() != 4) return {};
  return std::string(time.substr(0, 2)) + ':' + std::string(time.substr(2, 2));
}

std::string KilometresText(long double kilometres, char decimalSeparator) {
  // 223.96 km is 2239.6 tenths and gives "223.9". The hair lifts a value that rounding left just
  // short of a tenth: 12.29999999999 still gives 12.3. Distances must not be negative, or the last
  // digit would come out wrong.
  const auto tenths = static_cast<std::int64_t>(std::floor(kilometres * 10 + kHairTenths));
  return std::to_string(tenths / 10) + decimalSeparator + static_cast<char>('0' + tenths % 10);
}

std::string_view MarkWord(Mark mark) { return WordsOf(mark).csv; }
std::string_view MarkCzechWord(Mark mark) { return WordsOf(mark).czech; }

void WriteCsvReport(const Log& log, const CheckResult& result, const ReportSink& sink) {
  PieceWriter writer(sink);
  std::string& csv = writer.text();
  csv.append("qso;date;time;call;locator;km;points;claimed;mark\n");
  for (std::size_t i = 0; i < log.contacts.size(); ++i) {
    const Contact& contact = log.contacts[i];
    const ContactResult& checked = result.contacts[i];
    // Counted from 1, as in the contact table, so a row can be found in both reports.
    csv.append(std::to_string(i + 1)).append(";");
    csv.append(DateText(contact.date)).append(";");
    csv.append(TimeText(contact.time)).append(";");
    csv.append(PrintableText(contact.call)).append(";");
    csv.append(PrintableText(contact.locator)).append(";");
    // Without a distance the cell stays empty, but its semicolon is still written and the later
    // columns keep their places.
    if (checked.kilometres) csv.append(KilometresText(*checked.kilometres, '.'));
    csv.append(";").append(std::to_string(checked.points)).append(";");
    csv.append(OptionalNumber(contact.claimedPoints)).append(";");
    csv.append(MarkWord(checked.mark)).append("\n");
    writer.LineDone();
  }
}

std::string CsvReport(const Log& log, const CheckResult& result) {
  return Collected([&](const ReportSink& sink) { WriteCsvReport(log, result, sink); });
}

void WriteContactTable(const Log& log, const CheckResult& result, const ReportSink& sink, const ExtraColumn* extra) {
  // Needs a pass over all contacts before the first line can be written.
  const ContactColumns columns = ColumnsFor(log);
  std::size_t markWidth = 0;
  // Taken over all marks, not just those in this log, so the extra column stands at the same
  // distance in each table and the subtractions below can't wrap.
  for (const MarkWords& words : kMarkWords) markWidth = std::max(markWidth, TextWidth(words.czech));
  PieceWriter writer(sink);
  std::string& table = writer.text();
  AppendContactLine(table, {"QSO", "datum", "čas", "značka", "lokátor", "km", "body", "deník", "stav"}, columns);
  // The longest mark has 15 characters and "stav" 4, so the heading comes after 15 - 4 + 2 = 13
  // blanks.
  if (extra) table.append(markWidth - TextWidth("stav") + 2, ' ').append(extra->heading);
  table.push_back('\n');
  for (std::size_t i = 0; i < log.contacts.size(); ++i) {
    const Contact& contact = log.contacts[i];
    const ContactResult& checked = result.contacts[i];
    AppendContactLine(
        table,
        {std::to_string(i + 1), DateText(contact.date), TimeText(contact.time), PrintableText(contact.call),
         PrintableText(contact.locator), checked.kilometres ? KilometresText(*checked.kilometres, ',') : "",
         std::to_string(checked.points), OptionalNumber(contact.claimedPoints), WordsOf(checked.mark).czech},
        columns);
    if (extra) table.append(markWidth - TextWidth(WordsOf(checked.mark).czech) + 2, ' ').append(extra->cell(i));
    if (checked.mark == Mark::Unreadable) {
      // Free text after the last aligned column, so its length disturbs no other cell.
      table.append(" ").append(std::to_string(contact.line)).append(": ").append(contact.unreadable);
    }
    table.push_back('\n');
    writer.LineDone();
  }
}

std::string ContactTable(const Log& log, const CheckResult& result) {
  return Collected([&](const ReportSink& sink) { WriteContactTable(log, result, sink); });
}

std::string TotalsTable(const Log& log, const CheckResult& result) {
  struct Row {
    std::string_view label;
    std::int64_t computed;
    // Refers into the log's claims, which outlive the rows.
    const Claim& claimed;
    bool noDifference = false;
  };
  std::vector<Row> rows{{"spojení", result.totals.contacts, log.claimed.contacts},
                        {"body za spojení", result.totals.points, log.claimed.points}};
  // A rule without a multiplier gets no row for it.
  if (result.totals.multiplier) rows.push_back({"násobič", *result.totals.multiplier, log.claimed.multiplier});
  // Where the score is claimed without the multiplier, a difference would mostly show the
  // multiplier, so the cell stays empty and the closing line explains it.
  rows.push_back({"výsledek", result.totals.score, log.claimed.score, result.scoreWithoutMultiplier});

  std::vector<TotalCells> lines{{"", "spočteno", "v deníku", "rozdíl"}};
  std::vector<std::string> texts;
  // `lines` holds views into these strings. A reallocation would move them and leave the views of
  // short ones dangling, so room for three texts per row is set aside first.
  texts.reserve(rows.size() * 3);
  for (const Row& row : rows) {
    const std::string& computed = texts.emplace_back(std::to_string(row.computed));
    const std::string& claimed = texts.emplace_back(ClaimText(row.claimed));
    const std::string& difference =
        texts.emplace_back(row.noDifference ? "" : DifferenceText(row.claimed, row.computed));
    lines.push_back({row.label, computed, claimed, difference});
  }
  std::size_t numberWidth = kShortestNumberColumn;
  for (const TotalCells& line : lines) {
    for (std::string_view cell : {line.computed, line.claimed, line.difference}) {
      // Two characters more than the longest cell, so right-aligned neighbours never touch.
      numberWidth = std::max(numberWidth, TextWidth(cell) + 2);
    }
  }
  std::string text;
  for (const TotalCells& line : lines) {
    AppendLeft(text, line.label, kLabelWidth);
    AppendRight(text, line.computed, numberWidth);
    AppendRight(text, line.claimed, numberWidth);
    // An empty difference is nothing but padding here, which the loop then strips from the line's
    // end.
    AppendRight(text, line.difference, numberWidth);
    while (text.ends_with(' ')) text.pop_back();
    text.push_back('\n');
  }
  if (result.scoreWithoutMultiplier) text.append("deník uvádí součet bodů bez násobiče\n");
  return text;
}

std::string NoticeLines(const Log& log, std::size_t limit) {
  std::string text;
  std::size_t shown = 0;
  for (const Notice& notice : log.notices) {
    // Tested before a notice is written, so exactly `limit` notices get no closing line. With 5
    // notices and a limit of 3, three are shown and the last line says 2 more.
    if (shown == limit) {
      text.append("… a dalších ").append(std::to_string(log.notices.size() - limit)).append(" upozornění\n");
      break;
    }
    text.append(NoticeText(notice)).append("\n");
    ++shown;
  }
  return text;
}

}  // namespace zemlan::contest
