// The contest log check: the points of single contact lines by both rules,
// the totals, the messy logs the readers meet, and the ADIF copy with
// distances.
#include "adif_distance.h"
#include "contest_log.h"
#include "contest_rules.h"
#include "report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using zemlan::contest::CheckLog;
using zemlan::contest::CheckResult;
using zemlan::contest::Encoding;
using zemlan::contest::Format;
using zemlan::contest::IsDamaged;
using zemlan::contest::Log;
using zemlan::contest::Mark;
using zemlan::contest::NoticeKind;
using zemlan::contest::NoticeLines;
using zemlan::contest::ReadLog;
using zemlan::contest::Rules;

namespace {

// Binary mode hands the reader the file's own line ends and byte-order marks, which several tests
// depend on. A file that can't be opened gives an empty string, which ReadLog refuses.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(ZEMLAN_CONTEST_FIXTURES) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The number of lines of a text whose last line may lack its end.
std::size_t LineCount(const std::string& text) {
  // "a\nb" and "a\nb\n" both count as 2 and an empty text as 0. Only '\n' ends a line here; a lone
  // carriage return does not.
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
         (text.empty() || text.ends_with('\n') ? 0 : 1);
}

// An EDI log of one station in JO70GQ on 6 June 2026 around the given lines.
Log EdiLog(const std::string& contactLines) {
  // The record count is taken from the lines themselves, so that the log does not earn a notice
  // about a wrong count. TDate spans two days, which lets a case place a contact on the day after
  // the contest day.
  const std::string text = "[REG1TEST;1]\nTDate=20260606;20260607\nPWWLo=JO70GQ\n[QSORecords;" +
                           std::to_string(LineCount(contactLines)) + "]\n" + contactLines;
  // A function that returns a value cannot use ASSERT_TRUE. A refused text is recorded as a
  // failure and the test goes on with an empty log instead of dereferencing an empty optional.
  std::optional<Log> log = ReadLog(text);
  EXPECT_TRUE(log);
  return log.value_or(Log{});
}

// One contact line and what CheckLog must make of it. In the line the date, time and call come
// first, the locator is the tenth field, the claimed points the eleventh and the duplicate flag D
// the fifteenth; later fields may be left off. The points member is the computed result, not the
// claim: the second ring case claims 5 and expects 4.
struct LineCase {
  const char* why;
  Rules rules;
  const char* line;
  std::int64_t points;
  Mark mark;
};

// GoogleTest finds this overload by the argument's namespace and shows the case's description in
// its messages instead of the struct's raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.why; }

class ContactLine : public testing::TestWithParam<LineCase> {};

TEST_P(ContactLine, ScoresByTheRule) {
  const LineCase& c = GetParam();
  // The line has no line end, so the log around it counts as cut off and anyProblem would be true
  // whatever the contact. That is why the contact's own points and mark are compared and the
  // overall verdict is left alone.
  const CheckResult result = CheckLog(EdiLog(c.line), c.rules, "JO70GQ");
  // This has to be an ASSERT, since the lines below index the first contact.
  ASSERT_EQ(result.contacts.size(), 1u);
  EXPECT_EQ(result.contacts[0].points, c.points);
  EXPECT_EQ(result.contacts[0].mark, c.mark);
}

// Hand-checked: a subsquare is 1/12 degree wide and 1/24 high, its centre half
// of that in; 111.2 km per degree of arc; points = the km rounded down + 1.
// The activity contest counts rings of big squares (2 degrees wide, 1 high)
// around JO70: the own 2, the next ring 3, then one more per ring.
INSTANTIATE_TEST_SUITE_P(
    BothRules, ContactLine,
    testing::Values(
        // 222.823 km.
        LineCase{"iaru JN89PR", Rules::Iaru, "260606;1403;OK2KZR;1;59;001;59;005;;JN89PR;223;;N;;", 223, Mark::Ok},
        // Lower case as some loggers write it.
        LineCase{"iaru lower case", Rules::Iaru, "260606;1403;ok2kzr;1;59;001;59;005;;jn89pr;223;;N;;", 223, Mark::Ok},
        // One meridian, 1.25 degrees of latitude apart: exactly 139 km, which
        // double arithmetic makes 138.999999999999.
        LineCase{"iaru exactly 139 km", Rules::Iaru, "260606;1410;DL1ABC;1;59;002;59;017;;JN79GK;140;;N;;", 140,
                 Mark::Ok},
        LineCase{"iaru exactly 139 km north", Rules::Iaru, "260606;1410;DL1ABC;1;59;002;59;017;;JO71GW;140;;N;;", 140,
                 Mark::Ok},
        // 174.99995 km: 5 cm short of 175 stays 174, and a claimed 176 differs.
        LineCase{"iaru a hair below 175 km", Rules::Iaru, "260606;1415;OK1XYZ;1;59;003;59;020;;JN69EW;176;;N;;", 175,
                 Mark::Differs},
        // The same subsquare: 0 km, 1 point.
        LineCase{"iaru own subsquare", Rules::Iaru, "260606;1420;OK1AAA;1;59;004;59;003;;JO70GQ;1;;;;", 1, Mark::Ok},
        // One subsquare north: 1/24 degree, 4.633 km.
        LineCase{"iaru neighbour", Rules::Iaru, "260606;1420;OK1AAA;1;59;004;59;003;;JO70GR;5", 5, Mark::Ok},
        LineCase{"iaru four characters", Rules::Iaru, "260606;1422;OK1BBB;1;59;005;59;033;;JO70;0;;;;", 0,
                 Mark::BadLocator},
        LineCase{"iaru subsquare beyond X", Rules::Iaru, "260606;1422;OK1BBB;1;59;005;59;033;;JO70YZ;0;;;;", 0,
                 Mark::BadLocator},
        LineCase{"iaru field beyond R", Rules::Iaru, "260606;1422;OK1BBB;1;59;005;59;033;;SO70GQ;0;;;;", 0,
                 Mark::BadLocator},
        LineCase{"iaru duplicate flag", Rules::Iaru, "260606;1430;OK2KZR;1;59;006;59;006;;JN89PR;0;;;;D", 0,
                 Mark::Duplicate},
        LineCase{"iaru no claim", Rules::Iaru, "260606;1403;OK2KZR;1;59;001;59;005;;JN89PR", 223, Mark::Ok},
        LineCase{"iaru no serial received", Rules::Iaru, "260606;1403;OK2KZR;1;59;001;59;;;JN89PR;223", 0,
                 Mark::Incomplete},
        LineCase{"pa no report received", Rules::Pa, "260606;0900;OK2KZR;1;59;001;;005;;JN89PR;3", 0, Mark::Incomplete},
        LineCase{"iaru bad date", Rules::Iaru, "260632;1403;OK2KZR;1;59;001;59;005;;JN89PR;223", 0, Mark::Unreadable},
        LineCase{"iaru bad time", Rules::Iaru, "260606;2460;OK2KZR;1;59;001;59;005;;JN89PR;223", 0, Mark::Unreadable},
        LineCase{"iaru points not a number", Rules::Iaru, "260606;1403;OK2KZR;1;59;001;59;005;;JN89PR;22x", 0,
                 Mark::Unreadable},
        // The own big square.
        LineCase{"pa own big square", Rules::Pa, "260606;0800;OK1AAA;1;59;001;59;001;;JO70;2", 2, Mark::Ok},
        // JN89 lies one column west and one row south of JO70.
        LineCase{"pa first ring", Rules::Pa, "260606;0900;OK2KZR;1;59;002;59;005;;JN89PR;3", 3, Mark::Ok},
        // JO72: two rows north.
        LineCase{"pa second ring", Rules::Pa, "260606;1059;OK1DEF;1;59;003;59;007;;JO72GQ;5", 4, Mark::Differs},
        // FN31: column F3 = 53 against J7 = 97, 44 rings.
        LineCase{"pa far", Rules::Pa, "260606;0930;W1AW;1;59;004;59;001;;FN31PR;46", 46, Mark::Ok},
        LineCase{"pa at the end of the hours", Rules::Pa, "260606;1100;OK1AAA;1;59;005;59;001;;JO70;2", 0,
                 Mark::Outside},
        LineCase{"pa before the hours", Rules::Pa, "260606;0759;OK1AAA;1;59;005;59;001;;JO70;2", 0, Mark::Outside},
        LineCase{"pa the next day", Rules::Pa, "260607;0900;OK1AAA;1;59;005;59;001;;JO70;2", 0, Mark::Outside},
        LineCase{"pa no locator", Rules::Pa, "260606;0900;OK1AAA;1;59;005;59;001;;;2", 0, Mark::BadLocator},
        LineCase{"pa duplicate flag", Rules::Pa, "260606;0900;OK1AAA;1;59;005;59;001;;JO70;0;;;;D", 0,
                 Mark::Duplicate}));

// Each rule of the table is reached by its name and by nothing else; the
// heading states a rule's hours where it has them.
TEST(RuleTable, EachRuleIsNamedOnceAndItsHoursAreStated) {
  // Going through the table itself covers a newly added rule without a change here. The heading
  // must mention UTC exactly when the row has hours, so a rule without them must not mention it
  // either.
  for (const zemlan::contest::RuleDescription& rule : zemlan::contest::kRuleTable) {
    EXPECT_EQ(zemlan::contest::RulesNamed(rule.name), rule.rules) << rule.name;
    EXPECT_EQ(zemlan::contest::RuleHeading(rule.rules).find("UTC") != std::string::npos, rule.hours.has_value());
  }
  // An empty name selects the first row, so the order of the table decides the default rule.
  EXPECT_EQ(zemlan::contest::RulesNamed(""), zemlan::contest::kRuleTable.front().rules);
  // Names are matched whole and with their case: neither capitals nor two names joined by a bar
  // find a rule.
  EXPECT_FALSE(zemlan::contest::RulesNamed("IARU"));
  EXPECT_FALSE(zemlan::contest::RulesNamed("iaru|pa"));
  // The heading gives 11:00 as the end, but that minute no longer counts: among the line cases
  // 1059 scores and 1100 is Outside.
  EXPECT_EQ(zemlan::contest::RuleHeading(Rules::Pa),
            "provozní aktiv: body po prstencích velkých čtverců, násobič = velké čtverce, platí 08:00–11:00 UTC dne "
            "závodu");
  EXPECT_EQ(zemlan::contest::RuleNamesInWords(), "iaru nebo pa");
}

// A big square's column is ten times its first letter's index plus its first digit, and the row
// likewise from the second letter and digit. The ring is the larger of the two distances. A0 is
// column 0 and R9 column 179; the short way round 180 columns is 1, hence 2 + 1 = 3 points. Rows
// do not wrap, so A0 to R9 in latitude stays 179 rings.
TEST(PaPoints, WrapRoundTheGlobeEastToWestButNotOverThePole) {
  EXPECT_EQ(zemlan::contest::PaPoints("AA00", "RA90"), 3);  // columns 0 and 179 touch
  EXPECT_EQ(zemlan::contest::PaPoints("AA00", "AR09"), 2 + 179);
}

// Points are the kilometres rounded down plus 1, with a tolerance for arithmetic error. The first
// value is a nanometre short of 139 km and counts as 139, giving 140. The second is beyond the
// tolerance, so it rounds down to 138 and gives 139. No distance at all still earns 1.
TEST(IaruPoints, AHairBelowAWholeKilometreCountsOnlyWithinAMicrometre) {
  EXPECT_EQ(zemlan::contest::IaruPoints(138.999999999999L), 140);
  EXPECT_EQ(zemlan::contest::IaruPoints(138.9999999L), 139);  // 0.1 mm short
  EXPECT_EQ(zemlan::contest::IaruPoints(0), 1);
}

// The fifth line repeats the call of the second and earns nothing, while the first of the two
// keeps its points. The sum is 2 + 3 + 3 + 46 = 54. JN89PR and JN89AA share a big square, so the
// multiplier is 3 and the score 54 * 3 = 162.
TEST(CheckLog, CountsARepeatedCallOnceAndTheTotalsAgainstTheClaims) {
  Log log = EdiLog(
      "260606;0800;OK1AAA;1;59;001;59;001;;JO70AA;2\n"
      "260606;0805;OK2KZR;1;59;002;59;005;;JN89PR;3\n"
      "260606;0810;OK2ABC;1;59;003;59;006;;JN89AA;3\n"
      "260606;0815;W1AW;1;59;004;59;001;;FN31PR;46\n"
      "260606;0820;OK2KZR;1;59;005;59;007;;JN89PR;3\n");
  // The claims stand in the order contacts, points, multiplier and score, and agree with the
  // computed totals. The mark on the duplicate is therefore the one thing left for anyProblem to
  // report.
  log.claimed = {{4}, {54}, {3}, {162}};
  const CheckResult pa = CheckLog(log, Rules::Pa, "JO70GQ");
  EXPECT_EQ(pa.contacts[4].mark, Mark::Duplicate);
  // Big squares JO70 (the own), JN89 and FN31.
  EXPECT_EQ(pa.totals.contacts, 4);
  EXPECT_EQ(pa.totals.points, 54);
  EXPECT_EQ(pa.totals.multiplier, 3);
  EXPECT_EQ(pa.totals.score, 162);
  EXPECT_TRUE(pa.anyProblem);  // the duplicate is marked

  // Without the duplicate the totals stay as they were, so the same claims now confirm the log.
  // Raising the claimed score by one then shows that a difference in a total is enough for a
  // problem when no contact is marked.
  log.contacts.pop_back();
  EXPECT_FALSE(CheckLog(log, Rules::Pa, "JO70GQ").anyProblem);
  log.claimed.score.number = 163;
  EXPECT_TRUE(CheckLog(log, Rules::Pa, "JO70GQ").anyProblem);
}

// The only contact is with JN89, yet the multiplier is 2 because JO70 is added from the station's
// own locator. The score is 3 * 2 = 6. A locator of four characters is enough for this rule.
TEST(CheckLog, TheOwnBigSquareCountsInTheMultiplierUnworked) {
  const CheckResult pa = CheckLog(EdiLog("260606;0805;OK2KZR;1;59;002;59;005;;JN89PR;3\n"), Rules::Pa, "JO70");
  EXPECT_EQ(pa.totals.multiplier, 2);
  EXPECT_EQ(pa.totals.score, 6);
}

// Refusal means an empty optional and is kept for texts not recognised as a log at all. A
// recognised log that was cut short is returned with a notice instead, as the Damage cases show.
TEST(ReadLog, RefusesWhatIsNoLog) {
  EXPECT_FALSE(ReadLog(""));
  EXPECT_FALSE(ReadLog("[Main]\nLoc1=JO70GQ\n"));
  EXPECT_FALSE(ReadLog("<CALL:6>OK2KZR <QSO_DATE:8>20260606"));  // no <EOR>
  // A UTF-8 byte-order mark with nothing after it counts as an empty text.
  EXPECT_FALSE(ReadLog("\xEF\xBB\xBF"));
}

TEST(ReadLog, DecodesTheEncodings) {
  const auto windows = ReadLog(Fixture("windows-1250.edi"));
  const auto iso = ReadLog(Fixture("iso-8859-2.edi"));
  // Both logs are dereferenced from here on, so the test must stop if either was refused.
  ASSERT_TRUE(windows && iso);
  EXPECT_EQ(windows->encoding, Encoding::Windows1250);
  EXPECT_EQ(iso->encoding, Encoding::Iso8859_2);
  // The name tells the two code pages apart: Š is byte 8A in Windows-1250 and A9 in ISO 8859-2.
  // Decoding with the wrong page would give another character even if the rest of the name came
  // out right.
  EXPECT_EQ(windows->contestName, "Šumavský přebor");
  EXPECT_EQ(iso->contestName, "Šumavský přebor");
  EXPECT_EQ(ReadLog(Fixture("messy.adi"))->encoding, Encoding::Utf8);
  // A log of plain ASCII bytes is reported as Ascii, although the same bytes are valid UTF-8 as
  // well.
  EXPECT_EQ(ReadLog(Fixture("header-case.edi"))->encoding, Encoding::Ascii);
  for (const Log& log : {*windows, *iso}) {
    ASSERT_EQ(log.contacts.size(), 1u);
    EXPECT_EQ(log.contacts[0].locator, "JN89PR");
  }
}

// The fixture's line ends must survive Fixture unchanged for this test to mean anything. The
// second contact's line number shows that they were counted as line ends and not just skipped.
TEST(ReadLog, ReadsHeaderKeysInAnyCaseWithLoneCarriageReturns) {
  const auto log = ReadLog(Fixture("header-case.edi"));
  ASSERT_TRUE(log);
  EXPECT_EQ(log->ownLocator, "JO70GQ");
  EXPECT_EQ(log->contestDate, "20260606");
  EXPECT_EQ(log->claimed.contacts.number, 2);
  EXPECT_EQ(log->claimed.score.number, 228);
  ASSERT_EQ(log->contacts.size(), 2u);
  EXPECT_EQ(log->contacts[0].call, "OK2KZR");
  EXPECT_EQ(log->contacts[1].line, 10u);
  // The own locator comes from the log's header here. No problem means that the computed totals
  // match the 2 contacts and the score of 228 claimed there.
  const CheckResult iaru = CheckLog(*log, Rules::Iaru, log->ownLocator);
  EXPECT_FALSE(iaru.anyProblem);
  EXPECT_TRUE(log->notices.empty());
}

// A contact line that ends early is still a contact. A missing claim leaves claimedPoints empty
// and is no difference, so the first is Ok; a missing locator becomes an empty string and is
// marked BadLocator.
TEST(ReadLog, ReadsShortContactLinesAndSaysWhatWasSkipped) {
  const auto log = ReadLog(Fixture("missing-fields.edi"));
  ASSERT_TRUE(log);
  ASSERT_EQ(log->contacts.size(), 3u);
  EXPECT_FALSE(log->contacts[0].claimedPoints);
  EXPECT_EQ(log->contacts[1].locator, "");
  EXPECT_EQ(log->contacts[2].claimedPoints, 5);
  const CheckResult iaru = CheckLog(*log, Rules::Iaru, "JO70GQ");
  EXPECT_EQ(iaru.contacts[0].mark, Mark::Ok);
  EXPECT_EQ(iaru.contacts[1].mark, Mark::BadLocator);
  // The second argument bounds the number of notices shown. Blank lines share one notice with
  // their count and the line of the first, and the notices are not sorted by line: 5 stands before
  // 3.
  EXPECT_EQ(zemlan::contest::NoticeLines(*log, 10),
            "řádek 5 a dále: 2 prázdné řádky přeskočeny\n"
            "řádek 3: sekce slibuje 4 spojení, má 3 řádky\n"
            "řádek 10: text za [END] přeskočen\n");
  // With a bound of 1 the first notice is shown and the two left over are summed up in a closing
  // line, so nothing is dropped silently.
  EXPECT_EQ(zemlan::contest::NoticeLines(*log, 1),
            "řádek 5 a dále: 2 prázdné řádky přeskočeny\n… a dalších 2 upozornění\n");
}

TEST(ReadLog, ReadsMessyAdif) {
  const auto log = ReadLog(Fixture("messy.adi"));
  ASSERT_TRUE(log);
  EXPECT_EQ(log->format, Format::Adif);
  EXPECT_EQ(log->ownLocator, "JO70GQ");
  // The empty record and the one cut off at the end become notices, not contacts, which leaves
  // three.
  ASSERT_EQ(log->contacts.size(), 3u);
  EXPECT_EQ(log->contacts[0].time, "1403");
  EXPECT_EQ(log->contacts[0].band, "2m");
  EXPECT_EQ(log->contacts[0].line, 2u);
  // The locator is kept with all eight characters as logged; scoring then uses its first six, as
  // the 5 points below show.
  EXPECT_EQ(log->contacts[1].locator, "JO70GR12");
  EXPECT_TRUE(log->contacts[2].hasDistance);
  EXPECT_EQ(zemlan::contest::NoticeLines(*log, 10),
            "řádek 5: prázdný záznam přeskočen\n"
            "řádek 6: záznam bez <EOR> na konci souboru: deník je useknutý\n");
  const CheckResult iaru = CheckLog(*log, Rules::Iaru, log->ownLocator);
  EXPECT_EQ(iaru.contacts[0].points, 223);
  EXPECT_EQ(iaru.contacts[1].points, 5);    // JO70GR12 by its subsquare
  EXPECT_EQ(iaru.contacts[2].points, 223);  // 2 degrees north: 222.4 km
}

// The name is three characters long but four bytes, since ř takes two. A reader that counted
// characters would take the '<' of the next tag into the name and lose the call.
TEST(ReadLog, ReadsAnAdifLengthInBytes) {
  // Three bytes of UTF-8 in a field of length 4, then the next field.
  const auto log =
      ReadLog("<NAME:4>Ji\xC5\x99<CALL:4>OK1A<QSO_DATE:8>20260606<TIME_ON:4>0900<GRIDSQUARE:6>JN89PR<EOR>");
  ASSERT_TRUE(log);
  ASSERT_EQ(log->contacts.size(), 1u);
  EXPECT_EQ(log->contacts[0].call, "OK1A");
}

// The length claimed by the last field runs far past the end of the text. The record completed
// before it is kept, nothing is made of the rest, and a single notice tells of it.
TEST(ReadLog, StopsAtAnAdifFieldLongerThanTheFile) {
  const auto log = ReadLog("<CALL:4>OK1A<QSO_DATE:8>20260606<TIME_ON:4>0900<EOR><CALL:999999999>OK");
  ASSERT_TRUE(log);
  EXPECT_EQ(log->contacts.size(), 1u);
  EXPECT_EQ(log->notices.size(), 1u);
}

struct EncodingCase {
  const char* file;
  Encoding encoding;
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.file; }

class EveryField : public testing::TestWithParam<EncodingCase> {};

// The same log in each encoding: the header's texts and the contact's call
// read alike, in UTF-8; the call with its Czech letters raised as the ASCII
// ones are.
TEST_P(EveryField, IsDecodedByTheLogsOwnEncoding) {
  // The fixture's name is the only input that varies. The expected texts are the same for each
  // encoding, so a difference between the cases can come only from decoding.
  const auto log = ReadLog(Fixture(GetParam().file));
  ASSERT_TRUE(log);
  EXPECT_EQ(log->encoding, GetParam().encoding);
  EXPECT_EQ(log->contestName, "Žluťoučký kůň");
  EXPECT_EQ(log->stationCall, "OK1ŠŽ");
  EXPECT_EQ(log->ownLocator, "JO70GQ");
  ASSERT_EQ(log->contacts.size(), 1u);
  EXPECT_EQ(log->contacts[0].call, "OK2KZR");
  EXPECT_EQ(log->contacts[0].line, 7u);
  EXPECT_TRUE(log->notices.empty());
  EXPECT_FALSE(CheckLog(*log, Rules::Iaru, log->ownLocator).anyProblem);
}

// Both byte orders of UTF-16 are reported as the same Encoding value, so the order itself can be
// checked only through the texts.
INSTANTIATE_TEST_SUITE_P(Encodings, EveryField,
                         testing::Values(EncodingCase{"fields.utf-8.edi", Encoding::Utf8},
                                         EncodingCase{"fields.windows-1250.edi", Encoding::Windows1250},
                                         EncodingCase{"fields.iso-8859-2.edi", Encoding::Iso8859_2},
                                         EncodingCase{"fields.utf-16le.edi", Encoding::Utf16},
                                         EncodingCase{"fields.utf-16be.edi", Encoding::Utf16}));

// The line, from 1, on which the text first stands.
std::size_t LineOf(const std::string& bytes, const std::string& text) {
  // The text must begin a line, as the part before it is counted in lines and one is added. Found
  // at the very start it gives 0 + 1 = 1. Found in mid-line it would give one too many, because
  // LineCount counts the unfinished line as well.
  return LineCount(bytes.substr(0, bytes.find(text))) + 1;
}

class Preamble : public testing::TestWithParam<const char*> {};

// Loggers' own lines before [REG1TEST;1]: a section of theirs, comments with
// a copyright, a banner after a byte-order mark.
TEST_P(Preamble, IsSkippedAndToldAndTheLinesKeepTheirNumbers) {
  const std::string bytes = Fixture(GetParam());
  const auto log = ReadLog(bytes);
  ASSERT_TRUE(log);
  EXPECT_EQ(log->format, Format::Edi);
  EXPECT_EQ(log->contestName, "Šumavský přebor");
  ASSERT_EQ(log->contacts.size(), 2u);
  // The number is worked out from the raw bytes, preamble included. A reader that cut the preamble
  // off and counted from the header would give too small a number.
  EXPECT_EQ(log->contacts[0].line, LineOf(bytes, "260606;1403"));
  ASSERT_EQ(log->notices.size(), 1u);
  EXPECT_EQ(log->notices[0].kind, NoticeKind::Preamble);
  EXPECT_EQ(NoticeLines(*log, 20), "řádek 1: úvod před [REG1TEST;1] přeskočen (do řádku " +
                                       std::to_string(LineOf(bytes, "TName") - 2) + ")\n");
  // A preamble is told but is not damage, so a log that is right otherwise is still confirmed.
  EXPECT_FALSE(CheckLog(*log, Rules::Iaru, log->ownLocator).anyProblem);
}

INSTANTIATE_TEST_SUITE_P(Loggers, Preamble,
                         testing::Values("preamble-logger-section.edi", "preamble-copyright.edi",
                                         "preamble-banner.edi"));

// The bound applies to the offset at which the header begins. After kEdiStartBound - 1 line ends
// it begins at the last offset allowed; one more puts it out of reach. In the last text the header
// is near enough but does not begin its line.
TEST(ReadLog, FindsTheHeaderOnlyAtALinesStartWithinTheBound) {
  const std::string log = "[REG1TEST;1]\nPWWLo=JO70GQ\n[QSORecords;0]\n[END;]\n";
  const auto within = ReadLog(std::string(zemlan::contest::kEdiStartBound - 1, '\n') + log);
  ASSERT_TRUE(within);
  EXPECT_TRUE(within->notices.empty());  // blank lines are no preamble
  EXPECT_FALSE(ReadLog(std::string(zemlan::contest::kEdiStartBound, '\n') + log));
  EXPECT_FALSE(ReadLog("Exported by X [REG1TEST;1]\nPWWLo=JO70GQ\n[QSORecords;0]\n"));
}

// A log text with the notice expected for it. The text is a std::string because the cases are put
// together from the shared pieces below.
struct DamageCase {
  const char* why;
  std::string text;
  std::string notice;  // empty for a whole log
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.why; }

class Damage : public testing::TestWithParam<DamageCase> {};

// A log is confirmed only when every record was read, the records agree with
// the counts the log gives, and every claimed total could be read.
TEST_P(Damage, IsToldAndNeverConfirmed) {
  const DamageCase& c = GetParam();
  const auto log = ReadLog(c.text);
  ASSERT_TRUE(log);
  // An empty notice means an undamaged log, so one field decides both verdicts: damaged or not,
  // and confirmed or not.
  EXPECT_EQ(IsDamaged(*log), !c.notice.empty());
  EXPECT_EQ(CheckLog(*log, Rules::Iaru, "JO70GQ").anyProblem, !c.notice.empty());
  // Searching for an empty notice succeeds in any text, so for whole logs this line checks nothing
  // and the two above carry the test. For damaged ones the notice need only be contained, which
  // lets a case give just its beginning.
  EXPECT_NE(NoticeLines(*log, 20).find(c.notice), std::string::npos) << NoticeLines(*log, 20);
}

const std::string kEdiHeader = "[REG1TEST;1]\nPWWLo=JO70GQ\n";
// Some cases cut this line by position: the first 42 characters end after JN89PR and the first 46
// after the claimed 223. A change to any field before those points moves the cuts.
const std::string kEdiLine = "260606;1403;OK2KZR;1;59;001;59;005;;JN89PR;223;;N;;\n";
const std::string kAdifRecord = "<CALL:6>OK2KZR<QSO_DATE:8>20260606<TIME_ON:4>1403<GRIDSQUARE:6>JN89PR<EOR>\n";

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// Each kind of cut stands beside a whole log that resembles it. A last record without its line end
// is damaged even when its fields look complete, as 223 might be the start of a longer number, but
// an unfinished [END;] or blanks after a finished line do no harm. A '<' that ends the file is a
// cut tag, while "a < b" is plain text. The claim of 20 digits exceeds the largest signed 64-bit
// integer.
INSTANTIATE_TEST_SUITE_P(
    CutAndLying, Damage,
    testing::Values(
        DamageCase{"whole EDI", kEdiHeader + "CToSc=223\n[QSORecords;1]\n" + kEdiLine + "[END;]\n", ""},
        DamageCase{"EDI cut in the header", kEdiHeader + "TName=Šum",
                   "řádek 3: deník nemá sekci [QSORecords;…]: je neúplný"},
        DamageCase{"EDI cut in the records", kEdiHeader + "[QSORecords;10]\n" + Repeated(kEdiLine, 9),
                   "řádek 3: sekce slibuje 10 spojení, má 9 řádků"},
        DamageCase{"EDI count no number", kEdiHeader + "[QSORecords;x]\n" + kEdiLine,
                   "řádek 3: počet spojení v [QSORecords;…] není číslo"},
        DamageCase{"claimed total of letters", kEdiHeader + "CToSc=abc\n[QSORecords;1]\n" + kEdiLine,
                   "řádek 3: CToSc=abc: součet není celé číslo"},
        DamageCase{"claimed total with an exponent", kEdiHeader + "CQSOP=1e3\n[QSORecords;1]\n" + kEdiLine,
                   "řádek 3: CQSOP=1e3: součet není celé číslo"},
        DamageCase{"claimed total of 20 digits",
                   kEdiHeader + "CQSOs=12345678901234567890;1\n[QSORecords;1]\n" + kEdiLine,
                   "řádek 3: CQSOs=12345678901234567890;1: součet není celé číslo"},
        DamageCase{"whole ADIF", "<EOH>\n" + kAdifRecord, ""},
        DamageCase{"ADIF whose last record lies about a length",
                   "<EOH>\n" + kAdifRecord + "<CALL:99999>OK1ABC<QSO_DATE:8>20260606<TIME_ON:4>1405<EOR>\n",
                   "řádek 3: pole přesahuje konec souboru: deník je useknutý, zbytek nečten"},
        DamageCase{"ADIF cut in a record", "<EOH>\n" + kAdifRecord + "<CALL:6>OK1ABC<QSO_DA",
                   "řádek 3: záznam bez <EOR> na konci souboru: deník je useknutý"},
        DamageCase{"EDI cut after its last locator", kEdiHeader + "[QSORecords;1]\n" + kEdiLine.substr(0, 42),
                   "řádek 4: poslední záznam nemá konec řádku a nenásleduje ho [END;…]"},
        DamageCase{"EDI cut after its last points", kEdiHeader + "[QSORecords;1]\n" + kEdiLine.substr(0, 46),
                   "řádek 4: poslední záznam nemá konec řádku a nenásleduje ho [END;…]"},
        DamageCase{"EDI cut in its last line's trailing blanks",
                   kEdiHeader + "[QSORecords;1]\n" + kEdiLine.substr(0, 46) + "  ",
                   "řádek 4: poslední záznam nemá konec řádku"},
        DamageCase{"EDI whose [END] has no line end", kEdiHeader + "[QSORecords;1]\n" + kEdiLine + "[END;]", ""},
        DamageCase{"EDI without [END] after a whole line", kEdiHeader + "[QSORecords;1]\n" + kEdiLine + "  ", ""},
        DamageCase{"ADIF cut in a tag's name", "<EOH>\n" + kAdifRecord + "<CA",
                   "řádek 3: značka useknutá na konci souboru: deník je useknutý"},
        DamageCase{"ADIF cut after a tag's '<'", "<EOH>\n" + kAdifRecord + "<",
                   "řádek 3: značka useknutá na konci souboru"},
        DamageCase{"ADIF cut in a tag's length", "<EOH>\n" + kAdifRecord + "<CALL:1",
                   "řádek 3: značka useknutá na konci souboru"},
        DamageCase{"ADIF cut in a tag's type", "<EOH>\n" + kAdifRecord + "<CALL:1:S",
                   "řádek 3: značka useknutá na konci souboru"},
        DamageCase{"ADIF ending in a '<' of text", "<EOH>\n" + kAdifRecord + "a < b", ""}));

// Records that lack a field say which; the log's own locator is taken from
// them all the same.
TEST(ReadLog, NamesTheFieldAnAdifRecordLacks) {
  // Each of the first three lacks one needed field. The last has a time of three digits, which is
  // present but wrong and so gets a different text from a missing one.
  const std::pair<std::string, std::string> cases[] = {
      {"<QSO_DATE:8>20260606<TIME_ON:4>1403", "chybí značka (CALL)"},
      {"<CALL:6>OK2KZR<TIME_ON:4>1403", "chybí datum (QSO_DATE)"},
      {"<CALL:6>OK2KZR<QSO_DATE:8>20260606", "chybí čas (TIME_ON)"},
      {"<CALL:6>OK2KZR<QSO_DATE:8>20260606<TIME_ON:3>140", "chybný čas"},
  };
  for (const auto& [fields, problem] : cases) {
    // The own locator and the contact's locator follow the incomplete fields, which shows that
    // reading goes on through the whole record after a field is found lacking.
    const auto log = ReadLog("<EOH>\n" + fields + "<MY_GRIDSQUARE:6>JO70GQ<GRIDSQUARE:6>JN89PR<EOR>\n");
    ASSERT_TRUE(log);
    EXPECT_EQ(log->ownLocator, "JO70GQ") << fields;
    ASSERT_EQ(log->contacts.size(), 1u);
    // The record stays in the list as a contact with its reason filled in, so it is still counted
    // and can be reported.
    EXPECT_EQ(log->contacts[0].unreadable, problem);
  }
}

TEST(ReadLog, CountsARepeatedNoticeOnceInCzech) {
  // Czech has one form for 1, another for 2 to 4 and a third from 5 on, and the verb changes with
  // the noun. The last count also checks that thousands are set apart, and that a million blank
  // lines still make a single notice.
  const std::pair<int, const char*> cases[] = {
      {1, "řádek 4: prázdný řádek přeskočen\n"},
      {3, "řádek 4 a dále: 3 prázdné řádky přeskočeny\n"},
      {5, "řádek 4 a dále: 5 prázdných řádků přeskočeno\n"},
      {1048576, "řádek 4 a dále: 1 048 576 prázdných řádků přeskočeno\n"},
  };
  for (const auto& [blank, text] : cases) {
    const auto log =
        ReadLog(kEdiHeader + "[QSORecords;0]\n" + std::string(static_cast<std::size_t>(blank), '\n') + "[END;]\n");
    ASSERT_TRUE(log);
    EXPECT_EQ(NoticeLines(*log, 20), text);
    EXPECT_FALSE(IsDamaged(*log));
  }
}

// A file of ever more lines, readable or not, costs no more than the bound's
// worth of contacts, and is told as not read whole.
TEST(ReadLog, KeepsAtMostTheBoundsOfContactsAndSaysTheLogWasNotReadWhole) {
  struct BoundCase {
    const char* line;
    std::size_t bound;
    const char* reason;
  };
  // The two bounds are separate: the first line is short but readable and counts towards
  // kMaxContacts, the second cannot be read and meets the lower kMaxUnreadable. The expected texts
  // spell both numbers out and must be kept in step with the constants.
  const BoundCase cases[] = {
      {"260606;0900;A\n", zemlan::contest::kMaxContacts, "víc než 150 000 spojení: zbytek deníku nečten"},
      {"x\n", zemlan::contest::kMaxUnreadable, "víc než 10 000 nečitelných spojení: zbytek souboru nečten"},
  };
  for (const BoundCase& c : cases) {
    // One line more than the bound is written, and the header promises just as many, so that the
    // bound is the sole cause of a notice.
    const auto log = ReadLog(kEdiHeader + "[QSORecords;" + std::to_string(c.bound + 1) + "]\n" +
                             Repeated(c.line, static_cast<int>(c.bound + 1)));
    ASSERT_TRUE(log);
    EXPECT_EQ(log->contacts.size(), c.bound);
    EXPECT_TRUE(IsDamaged(*log));
    EXPECT_EQ(NoticeLines(*log, 20), "řádek " + std::to_string(c.bound + 4) + ": " + c.reason + "\n");
  }
}

TEST(AddDistances, AddsTheWindowsKilometresAndKeepsEveryOtherByte) {
  const std::string bytes = Fixture("messy.adi");
  const auto log = ReadLog(bytes);
  ASSERT_TRUE(log);
  // The log's endOfRecord values are offsets into the bytes it was read from, so both arguments
  // must belong to the same text.
  const auto copy = zemlan::contest::AddDistances(bytes, *log, "JO70GQ");
  // The first two records get theirs; the third has one; the cut-off one none.
  EXPECT_EQ(copy.added, 2u);
  std::string expected = bytes;
  // The later record is filled in first: an insertion moves everything behind it, and the offset
  // of the earlier record must still hold. The number in the tag is the length of the value, 1 for
  // 5 and 3 for 223.
  expected.insert(log->contacts[1].endOfRecord, "<DISTANCE:1>5 ");
  expected.insert(log->contacts[0].endOfRecord, "<DISTANCE:3>223 ");
  EXPECT_EQ(copy.bytes, expected);
  // The copy reads as the log did, each record now with its distance.
  const auto again = ReadLog(copy.bytes);
  ASSERT_TRUE(again);
  ASSERT_EQ(again->contacts.size(), 3u);
  for (const auto& contact : again->contacts) EXPECT_TRUE(contact.hasDistance);
  // Adding distances to the copy changes nothing more, because each record that was read now has
  // one. The offsets must come from the new reading, as those of the first log no longer fit.
  EXPECT_EQ(zemlan::contest::AddDistances(copy.bytes, *again, "JO70GQ").added, 0u);
}

// The rows show what is left empty. Without a claim the field is blank, which differs from a
// claimed 0. A bad locator has no kilometres but 0 points, and an unreadable line keeps just its
// number, its points of 0 and its mark.
TEST(Reports, CsvHasOneLinePerContactAndNothingElse) {
  const Log log = EdiLog(
      "260606;1403;OK2KZR;1;59;001;59;005;;JN89PR;223\n"
      "260606;1415;OK1XYZ;1;59;003;59;020;;JN69EW\n"
      "260606;1422;OK1BBB;1;59;005;59;033;;JO70;0\n"
      "nonsense\n");
  const CheckResult iaru = CheckLog(log, Rules::Iaru, "JO70GQ");
  EXPECT_EQ(zemlan::contest::CsvReport(log, iaru),
            "qso;date;time;call;locator;km;points;claimed;mark\n"
            "1;2026-06-06;14:03;OK2KZR;JN89PR;222.8;223;223;ok\n"
            "2;2026-06-06;14:15;OK1XYZ;JN69EW;174.9;175;;ok\n"
            "3;2026-06-06;14:22;OK1BBB;JO70;;0;0;bad-locator\n"
            "4;;;;;;0;;unreadable\n");
}

// Rounding 223.96 to the nearest tenth would show 224.0, while the points count 223 full
// kilometres. The second value is taken as a whole 139, by the same tolerance as in IaruPoints.
// The caller chooses the decimal sign.
TEST(Reports, KilometresAreRoundedDownAsThePoints) {
  EXPECT_EQ(zemlan::contest::KilometresText(223.96L, '.'), "223.9");
  EXPECT_EQ(zemlan::contest::KilometresText(138.999999999999L, ','), "139,0");
  EXPECT_EQ(zemlan::contest::KilometresText(0, '.'), "0.0");
}

// The seven bytes of the call include a semicolon, which would begin a new column, and a line end,
// which would begin a new row. Each is replaced by one question mark, so the row keeps its shape.
TEST(Reports, ACallThatWouldSplitACsvLineShowsQuestionMarks) {
  const auto log = ReadLog("<CALL:7>OK1;A\nB<QSO_DATE:8>20260606<TIME_ON:4>0900<GRIDSQUARE:6>JN89PR<EOR>");
  ASSERT_TRUE(log);
  const std::string csv = zemlan::contest::CsvReport(*log, CheckLog(*log, Rules::Iaru, "JO70GQ"));
  EXPECT_NE(csv.find(";OK1?A?B;"), std::string::npos) << csv;
}

// The characters of a UTF-8 text up to where the needle first stands.
std::size_t CharacterColumn(const std::string& line, const std::string& needle) {
  // Bytes of the form 10xxxxxx continue a character in UTF-8 and are left out, so Š counts once
  // though it takes two bytes. A needle that is missing gives the length of the whole line.
  const std::string before = line.substr(0, line.find(needle));
  return static_cast<std::size_t>(std::count_if(before.begin(), before.end(),
                                                [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The line ends are dropped, and one at the very end of the text does not add an empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Reports, ContactColumnsLineUpByCharactersAndWidenToTheLongestValue) {
  // The second call has seven characters in nine bytes, which would shift its row if the padding
  // counted bytes. The third has a call of 16 characters and a claim of 12 digits, so the columns
  // must widen in the heading and the other rows too.
  const Log log = EdiLog(
      "260606;1403;OK2KZR;1;59;001;59;005;;JN89PR;223\n"
      "260606;1405;OK1ŠŽ/P;1;59;002;59;007;;JO70GR;5\n"
      "260606;1410;DL1ABCDEFGHIJ/MM;1;59;003;59;017;;JN79GK;999999999999\n");
  const std::vector<std::string> table =
      Lines(zemlan::contest::ContactTable(log, CheckLog(log, Rules::Iaru, "JO70GQ")));
  ASSERT_EQ(table.size(), 4u);
  const char* const locators[] = {"JN89PR", "JO70GR", "JN79GK"};
  const char* const marks[] = {"v pořádku", "v pořádku", "body se liší"};
  // Row 0 is the heading, so contact i is in row i + 1. The locators and marks are compared by
  // where they begin, as these columns are aligned on the left.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(CharacterColumn(table[i + 1], locators[i]), CharacterColumn(table[0], "lokátor")) << table[i + 1];
    EXPECT_EQ(CharacterColumn(table[i + 1], marks[i]), CharacterColumn(table[0], "stav")) << table[i + 1];
  }
}

// Where, in characters, each run of digits of the line ends.
std::vector<std::size_t> NumberEnds(const std::string& line) {
  // A run ends at a digit with no digit after it, and the count includes that digit: "ab12 3"
  // gives 4 and 6. Continuation bytes are not counted, so Czech labels before the numbers do not
  // move the result.
  std::vector<std::size_t> ends;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++characters;
    const bool digit = line[i] >= '0' && line[i] <= '9';
    if (digit && (i + 1 == line.size() || line[i + 1] < '0' || line[i + 1] > '9')) ends.push_back(characters);
  }
  return ends;
}

// The computed values are 1, 3, 2 and 6. The claimed score of 16 makes the last row mix one and
// two digits, which shows that numbers align on the right.
TEST(Reports, TotalsLineUpByCharacters) {
  Log log = EdiLog("260606;0805;OK2KZR;1;59;002;59;005;;JN89PR;3\n");
  log.claimed = {{1}, {3}, {2}, {16}};
  const std::vector<std::string> table = Lines(zemlan::contest::TotalsTable(log, CheckLog(log, Rules::Pa, "JO70")));
  ASSERT_EQ(table.size(), 5u);  // the headings, contacts, points, multiplier, score
  // The numbers must end where their headings end, so each heading's length in characters is added
  // to its start: 8, 8 and 6. Since each row must have three such ends, a difference of nothing
  // has to be printed as a digit, and the labels must contain none.
  const std::vector<std::size_t> headings = {CharacterColumn(table[0], "spočteno") + 8,
                                             CharacterColumn(table[0], "v deníku") + 8,
                                             CharacterColumn(table[0], "rozdíl") + 6};
  for (std::size_t i = 1; i < table.size(); ++i) EXPECT_EQ(NumberEnds(table[i]), headings) << table[i];
}

struct ScoreCase {
  std::int64_t claimed;
  bool problem;
  bool withoutMultiplier;
};

// One contact of 3 points from JO70, two big squares: a score of 6.
TEST(CheckLog, TheActivityContestsScoreMayBeClaimedAsTheSumOfThePoints) {
  // 6 is the true score of 3 * 2. 3 is the bare sum of the points, which is accepted but noted. 7
  // is neither and is a problem.
  const ScoreCase cases[] = {{6, false, false}, {3, false, true}, {7, true, false}};
  for (const ScoreCase& c : cases) {
    Log log = EdiLog("260606;0805;OK2KZR;1;59;002;59;005;;JN89PR;3\n");
    // The other three claims stay unset and are not compared, so the verdict depends on the score
    // alone.
    log.claimed.score.number = c.claimed;
    const CheckResult pa = CheckLog(log, Rules::Pa, "JO70");
    EXPECT_EQ(pa.anyProblem, c.problem) << c.claimed;
    EXPECT_EQ(pa.scoreWithoutMultiplier, c.withoutMultiplier) << c.claimed;
    // The closing remark must appear under the table exactly when the flag is set, so a right
    // score and a wrong one are both checked for its absence.
    EXPECT_EQ(zemlan::contest::TotalsTable(log, pa).ends_with("deník uvádí součet bodů bez násobiče\n"),
              c.withoutMultiplier);
  }
  // Under the other rule, too, a claimed score that differs from the computed 223 is a problem.
  Log iaru = EdiLog("260606;1403;OK2KZR;1;59;001;59;005;;JN89PR;223\n");
  iaru.claimed.score.number = 1;
  EXPECT_TRUE(CheckLog(iaru, Rules::Iaru, "JO70GQ").anyProblem);
}

}  // namespace
