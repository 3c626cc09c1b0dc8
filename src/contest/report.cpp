#include "report.h"

#include <cmath>
#include <string_view>

namespace zemlan::contest {
namespace {

constexpr long double kHairTenths = 1e-8L;  // IaruPoints' hair, in tenths of a kilometre

// Calls and locators are ASCII; a byte that is not printable, or that would
// split a CSV line, shows as '?'.
std::string Printable(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (c < '!' || c > '~' || c == ';' || c == '"') c = '?';
  }
  return shown;
}

std::string DateText(std::string_view date) {
  if (date.size() != 8) return {};
  return std::string(date.substr(0, 4)) + '-' + std::string(date.substr(4, 2)) + '-' + std::string(date.substr(6, 2));
}

std::string TimeText(std::string_view time) {
  if (time.size() != 4) return {};
  return std::string(time.substr(0, 2)) + ':' + std::string(time.substr(2, 2));
}

std::string_view CzechMark(Mark mark) {
  switch (mark) {
    case Mark::Ok:
      return "v pořádku";
    case Mark::Differs:
      return "body se liší";
    case Mark::BadLocator:
      return "chybný lokátor";
    case Mark::Duplicate:
      return "duplicitní";
    case Mark::Outside:
      return "mimo čas závodu";
    case Mark::Unreadable:
      return "nečitelný řádek";
  }
  return {};
}

// The text right-aligned in a column; the columns hold ASCII only.
void AppendRight(std::string& line, std::string_view text, std::size_t width) {
  if (text.size() < width) line.append(width - text.size(), ' ');
  line.append(text);
}

void AppendLeft(std::string& line, std::string_view text, std::size_t width) {
  line.append(text);
  if (text.size() < width) line.append(width - text.size(), ' ');
}

std::string OptionalNumber(const std::optional<std::int64_t>& number) {
  return number ? std::to_string(*number) : std::string();
}

void AppendTotal(std::string& text, std::string_view label, std::int64_t computed,
                 const std::optional<std::int64_t>& claimed) {
  AppendLeft(text, label, 18);
  AppendRight(text, std::to_string(computed), 10);
  if (claimed) {
    AppendRight(text, std::to_string(*claimed), 10);
    const std::int64_t difference = *claimed - computed;
    std::string signedDifference = difference > 0 ? "+" : "";
    signedDifference += std::to_string(difference);
    AppendRight(text, signedDifference, 10);
  } else {
    text.append("         –");
  }
  text.push_back('\n');
}

// Collects lines and hands them on in pieces of about this size.
constexpr std::size_t kPieceBytes = std::size_t{64} * 1024;

class PieceWriter {
 public:
  explicit PieceWriter(const ReportSink& sink) : sink_(sink) { text_.reserve(kPieceBytes + 256); }
  PieceWriter(const PieceWriter&) = delete;
  PieceWriter& operator=(const PieceWriter&) = delete;
  ~PieceWriter() { Flush(); }

  // The line being built; call LineDone after each.
  std::string& text() { return text_; }
  void LineDone() {
    if (text_.size() >= kPieceBytes) Flush();
  }

 private:
  void Flush() {
    if (!text_.empty()) sink_(text_);
    text_.clear();
  }

  const ReportSink& sink_;
  std::string text_;
};

std::string Collected(const std::function<void(const ReportSink&)>& write) {
  std::string text;
  write([&text](std::string_view piece) { text.append(piece); });
  return text;
}

}  // namespace

std::string KilometresText(long double kilometres, char decimalSeparator) {
  const auto tenths = static_cast<std::int64_t>(std::floor(kilometres * 10 + kHairTenths));
  return std::to_string(tenths / 10) + decimalSeparator + static_cast<char>('0' + tenths % 10);
}

std::string_view MarkWord(Mark mark) {
  switch (mark) {
    case Mark::Ok:
      return "ok";
    case Mark::Differs:
      return "differs";
    case Mark::BadLocator:
      return "bad-locator";
    case Mark::Duplicate:
      return "dupe";
    case Mark::Outside:
      return "outside";
    case Mark::Unreadable:
      return "unreadable";
  }
  return {};
}

void WriteCsvReport(const Log& log, const CheckResult& result, const ReportSink& sink) {
  PieceWriter writer(sink);
  std::string& csv = writer.text();
  csv.append("qso;date;time;call;locator;km;points;claimed;mark\n");
  for (std::size_t i = 0; i < log.contacts.size(); ++i) {
    const Contact& contact = log.contacts[i];
    const ContactResult& checked = result.contacts[i];
    csv.append(std::to_string(i + 1)).append(";");
    csv.append(DateText(contact.date)).append(";");
    csv.append(TimeText(contact.time)).append(";");
    csv.append(Printable(contact.call)).append(";");
    csv.append(Printable(contact.locator)).append(";");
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

void WriteContactTable(const Log& log, const CheckResult& result, const ReportSink& sink) {
  PieceWriter writer(sink);
  std::string& table = writer.text();
  table.append("   QSO  datum       čas    značka       lokátor          km   body  deník  stav\n");
  for (std::size_t i = 0; i < log.contacts.size(); ++i) {
    const Contact& contact = log.contacts[i];
    const ContactResult& checked = result.contacts[i];
    AppendRight(table, std::to_string(i + 1), 6);
    table.append("  ");
    AppendLeft(table, DateText(contact.date), 10);
    table.append("  ");
    AppendLeft(table, TimeText(contact.time), 5);
    table.append("  ");
    AppendLeft(table, Printable(contact.call), 12);
    table.append(" ");
    AppendLeft(table, Printable(contact.locator), 8);
    AppendRight(table, checked.kilometres ? KilometresText(*checked.kilometres, ',') : "", 11);
    AppendRight(table, std::to_string(checked.points), 7);
    AppendRight(table, OptionalNumber(contact.claimedPoints), 7);
    table.append("  ").append(CzechMark(checked.mark));
    if (checked.mark == Mark::Unreadable) {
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
  std::string text = "                    spočteno  v deníku    rozdíl\n";
  AppendTotal(text, "spojení", result.totals.contacts, log.claimed.contacts);
  AppendTotal(text, "body za spojení", result.totals.points, log.claimed.points);
  if (result.totals.multiplier) AppendTotal(text, "násobič", *result.totals.multiplier, log.claimed.multiplier);
  AppendTotal(text, "výsledek", result.totals.score, log.claimed.score);
  return text;
}

std::string NoticeLines(const Log& log, std::size_t limit) {
  std::string text;
  std::size_t shown = 0;
  for (const Notice& notice : log.notices) {
    if (shown == limit) {
      text.append("… a dalších ").append(std::to_string(log.notices.size() - limit)).append(" upozornění\n");
      break;
    }
    text.append("řádek ").append(std::to_string(notice.line)).append(": ").append(notice.reason).append("\n");
    ++shown;
  }
  return text;
}

}  // namespace zemlan::contest
