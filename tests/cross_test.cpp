// The contest's evaluation on a small contest written for it: each verdict
// where it occurs, the scores that remain, a second log of one station and a
// clock an hour ahead; the band names, near calls and times it reads.
#include "contest_log.h"
#include "cross_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace contest = zemlan::contest;
using contest::Verdict;

namespace {

const char* const kFixtureLogs[] = {"a.edi", "b.edi", "b2.edi", "c.edi", "d.edi", "e.edi", "f.edi", "g.edi"};

std::vector<contest::Log> ReadFixtureContest() {
  std::vector<contest::Log> logs;
  for (const char* name : kFixtureLogs) {
    std::ifstream in(std::filesystem::path(ZEMLAN_CROSS_FIXTURES) / name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::optional<contest::Log> log = contest::ReadLog(bytes);
    EXPECT_TRUE(log) << name;
    logs.push_back(log ? std::move(*log) : contest::Log{});
  }
  return logs;
}

contest::Evaluation EvaluateFixture(const std::vector<contest::Log>& logs, int tolerance) {
  std::vector<const contest::Log*> given;
  for (const contest::Log& log : logs) given.push_back(&log);
  return contest::Evaluate(given, {contest::Rules::Iaru, tolerance});
}

const contest::StationResult* StationOf(const contest::Evaluation& evaluation, const std::string& call) {
  for (const contest::ContestGroup& group : evaluation.groups) {
    for (const contest::StationResult& station : group.stations) {
      if (station.call == call) return &station;
    }
  }
  return nullptr;
}

struct StationCase {
  const char* call;
  std::vector<Verdict> verdicts;  // one per contact, in the log's order
};

// Why each verdict is what it is: the comment beside it.
const StationCase kStationCases[] = {
    {"OK1AAA",
     {
         Verdict::Ok,          // B sent 007, A copied 7; B's own copy of A's serial is wrong
         Verdict::Call,        // A dropped the /P of OK1KHL/P, who logged A
         Verdict::Call,        // A wrote OK2DDE for OK2DDD, who logged A
         Verdict::Time,        // OK1EEE's clock runs an hour ahead
         Verdict::Time,        // OK1FFF logged A 15 minutes later...
         Verdict::Ok,          // ...confirming this repeat: it counts (its D flag does not matter)
         Verdict::Nil,         // OK1GGG's log does not hold A
         Verdict::NoLog,       // OK1NNN sent no log; B and G worked it too
         Verdict::Unique,      // nobody else worked OK1UUU
         Verdict::Dupe,        // B again, confirmed, after a contact with B that counts
         Verdict::Incomplete,  // no serial received: not looked up
         Verdict::BadLocator,  // a big square under the IARU rule
     }},
    {"OK1BBB",
     {
         Verdict::Serial,   // B copied 999, A sent 001
         Verdict::NoLog,    // OK1NNN
         Verdict::Ok,       // A again: B's first contact with A lost, this one counts
         Verdict::Time,     // 11 minutes apart
         Verdict::Time,     // the clock an hour ahead
         Verdict::Ok,       // D wrote OK1BBV for B: B keeps it
         Verdict::Locator,  // B logged JN79AB for JN79AA
     }},
    {"OK1KHL/P", {Verdict::Ok, Verdict::Ok}},  // A logged it without /P: A's fault, not C's
    {"OK2DDD", {Verdict::Ok, Verdict::Call}},  // A busted D's call; D busted B's
    {"OK1EEE", {Verdict::Time, Verdict::Time}},
    {"OK1FFF", {Verdict::Ok, Verdict::Time, Verdict::Ok}},
    {"OK1GGG", {Verdict::NoLog, Verdict::Ok}},
};

void PrintTo(const StationCase& c, std::ostream* os) { *os << c.call; }

class FixtureContest : public ::testing::TestWithParam<StationCase> {
 protected:
  static void SetUpTestSuite() {
    logs_ = new std::vector<contest::Log>(ReadFixtureContest());
    evaluation_ = new contest::Evaluation(EvaluateFixture(*logs_, contest::kDefaultToleranceMinutes));
  }
  static void TearDownTestSuite() {
    delete evaluation_;
    delete logs_;
  }
  static std::vector<contest::Log>* logs_;
  static contest::Evaluation* evaluation_;
};
std::vector<contest::Log>* FixtureContest::logs_ = nullptr;
contest::Evaluation* FixtureContest::evaluation_ = nullptr;

TEST_P(FixtureContest, JudgesEachContact) {
  const contest::StationResult* station = StationOf(*evaluation_, GetParam().call);
  ASSERT_TRUE(station);
  ASSERT_EQ(station->contacts.size(), GetParam().verdicts.size());
  for (std::size_t i = 0; i < station->contacts.size(); ++i) {
    EXPECT_EQ(static_cast<int>(station->contacts[i].verdict), static_cast<int>(GetParam().verdicts[i]))
        << "contact " << i + 1;
    EXPECT_EQ(station->contacts[i].points > 0, contest::Keeps(station->contacts[i].verdict)) << "contact " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Stations, FixtureContest, ::testing::ValuesIn(kStationCases));

TEST(Evaluate, LeavesOutTheSecondLogOfAStationAndTellsTheClockAhead) {
  const std::vector<contest::Log> logs = ReadFixtureContest();
  const contest::Evaluation evaluation = EvaluateFixture(logs, contest::kDefaultToleranceMinutes);
  ASSERT_EQ(evaluation.groups.size(), 1u);
  EXPECT_EQ(evaluation.groups[0].bandMhz, 144);
  EXPECT_EQ(evaluation.groups[0].day, "20260606");
  ASSERT_EQ(evaluation.leftOut.size(), 1u);
  EXPECT_EQ(evaluation.leftOut[0].log, 2u);  // b2.edi
  EXPECT_EQ(evaluation.leftOut[0].reason, contest::LeftOutReason::SecondLog);
  EXPECT_EQ(evaluation.leftOut[0].kept, 1u);  // b.edi
  for (const contest::StationResult& station : evaluation.groups[0].stations) {
    const std::int64_t offset = station.clockOffsetMinutes.value_or(0);
    EXPECT_EQ(std::abs(offset) > contest::kClockNoticeMinutes, station.call == "OK1EEE") << station.call;
  }
  EXPECT_EQ(StationOf(evaluation, "OK1EEE")->clockOffsetMinutes, 60);
}

TEST(Evaluate, ScoresOnlyTheKeptContacts) {
  const std::vector<contest::Log> logs = ReadFixtureContest();
  const contest::Evaluation evaluation = EvaluateFixture(logs, contest::kDefaultToleranceMinutes);
  const contest::StationResult& a = *StationOf(evaluation, "OK1AAA");
  EXPECT_EQ(a.keptContacts, 4);  // ok twice, nolog, unique
  EXPECT_EQ(a.claimedContacts, 12);
  EXPECT_EQ(a.byVerdict[static_cast<std::size_t>(Verdict::Call)], 2);
  std::int64_t sum = 0;
  for (const contest::ContactVerdict& contact : a.contacts) sum += contact.points;
  EXPECT_EQ(a.points, sum);
  EXPECT_EQ(a.score, a.points);  // no multiplier under the IARU rule
}

// With a wider tolerance the contacts 11 and 15 minutes apart are confirmed;
// the clock an hour ahead still is not.
TEST(Evaluate, TheToleranceDecidesWhatIsInTime) {
  const std::vector<contest::Log> logs = ReadFixtureContest();
  const contest::Evaluation evaluation = EvaluateFixture(logs, 15);
  EXPECT_EQ(StationOf(evaluation, "OK1BBB")->contacts[3].verdict, Verdict::Ok);
  EXPECT_EQ(StationOf(evaluation, "OK1AAA")->contacts[4].verdict, Verdict::Ok);
  EXPECT_EQ(StationOf(evaluation, "OK1AAA")->contacts[5].verdict, Verdict::Dupe);
  EXPECT_EQ(StationOf(evaluation, "OK1EEE")->contacts[0].verdict, Verdict::Time);
}

// Only logs of one band and day are checked against each other.
TEST(Evaluate, LogsOfAnotherBandOrDayAreNotPartners) {
  std::vector<contest::Log> logs = ReadFixtureContest();
  logs[1].band = "435 MHz";  // b.edi
  const contest::Evaluation evaluation = EvaluateFixture(logs, contest::kDefaultToleranceMinutes);
  ASSERT_EQ(evaluation.groups.size(), 2u);
  EXPECT_EQ(evaluation.groups[1].bandMhz, 432);
  EXPECT_TRUE(evaluation.leftOut.empty());  // b2.edi is now the only 144 MHz log of OK1BBB
  // Judged by b2.edi now, which sent 001 where A copied 7.
  EXPECT_EQ(StationOf(evaluation, "OK1AAA")->contacts[0].verdict, Verdict::Serial);
}

struct BandCase {
  const char* pband;
  std::optional<int> mhz;
};

TEST(BandMhz, ReadsTheBandThatPBandNames) {
  const BandCase cases[] = {
      {"145 MHz", 144},          {"144", 144},
      {"435 MHz", 432},          {"432 MHz", 432},
      {"1,3 GHz", 1296},         {"1.3 GHz", 1296},
      {"1296 MHz", 1296},        {"10 GHz", 10368},
      {" 2,3 ghz ", 2320},       {"", std::nullopt},
      {"2m", std::nullopt},      {"145 kHz", std::nullopt},
      {"600 MHz", std::nullopt}, {"-144 MHz", std::nullopt},
  };
  for (const BandCase& c : cases) EXPECT_EQ(contest::BandMhz(c.pband), c.mhz) << c.pband;
}

TEST(NearCalls, OneCharacterOrASuffixApart) {
  EXPECT_TRUE(contest::NearCalls("OK1KHL", "OK1KHL/P"));
  EXPECT_TRUE(contest::NearCalls("OK1KHL/M", "OK1KHL/P"));
  EXPECT_TRUE(contest::NearCalls("OK2DDD", "OK2DDE"));   // substituted
  EXPECT_TRUE(contest::NearCalls("OK1ABC", "OK1ABCD"));  // inserted
  EXPECT_TRUE(contest::NearCalls("OK1ABC", "OK1AC"));    // deleted
  EXPECT_FALSE(contest::NearCalls("OK1ABC", "OK1ABC"));
  EXPECT_FALSE(contest::NearCalls("OK1ABC", "OK1BAC"));  // two substitutions
  EXPECT_FALSE(contest::NearCalls("OK1ABC", "OK1A"));
  EXPECT_FALSE(contest::NearCalls("OK1ABC/P", "OK1ABD"));  // a suffix and a character
}

TEST(MinutesOf, CountsAcrossMidnightAndMonthEnds) {
  EXPECT_EQ(*contest::MinutesOf("20260607", "0000") - *contest::MinutesOf("20260606", "2359"), 1);
  EXPECT_EQ(*contest::MinutesOf("20240301", "0000") - *contest::MinutesOf("20240228", "0000"), 2 * 24 * 60);
  EXPECT_EQ(*contest::MinutesOf("19700101", "0001"), 1);
  EXPECT_FALSE(contest::MinutesOf("20260606", "2460"));
}

TEST(ClaimedPointsFollow, TellsTheRuleThatTheLogsPointsFollow) {
  const std::string header = "[REG1TEST;1]\nTDate=20260606;20260606\nPWWLo=JO70GQ\n[QSORecords;2]\n";
  const auto pa = contest::ReadLog(header +
                                   "260606;0900;OK2KZR;1;59;001;59;005;;JN89PR;3\n"
                                   "260606;0905;OK1ABC;1;59;002;59;006;;JO70GR;2\n");
  EXPECT_EQ(contest::ClaimedPointsFollow(*pa, contest::Rules::Iaru, "JO70GQ"), contest::Rules::Pa);
  EXPECT_EQ(contest::ClaimedPointsFollow(*pa, contest::Rules::Pa, "JO70GQ"), std::nullopt);
  const auto iaru = contest::ReadLog(header +
                                     "260606;0900;OK2KZR;1;59;001;59;005;;JN89PR;223\n"
                                     "260606;0905;OK1ABC;1;59;002;59;006;;JO70GR;5\n");
  EXPECT_EQ(contest::ClaimedPointsFollow(*iaru, contest::Rules::Pa, "JO70GQ"), contest::Rules::Iaru);
  EXPECT_EQ(contest::ClaimedPointsFollow(*iaru, contest::Rules::Iaru, "JO70GQ"), std::nullopt);
}

// A small contest written in the test: per log its PCall, PWWLo, PSect and
// contact lines (time;call;sent;received;locator).
struct SmallLog {
  std::string call;
  std::string own;
  std::string section;
  std::vector<std::string> lines;
};

std::string EdiOf(const SmallLog& log) {
  std::string text = "[REG1TEST;1]\nTDate=20260606;20260606\nPCall=" + log.call + "\nPWWLo=" + log.own +
                     "\nPSect=" + log.section + "\nPBand=145 MHz\n[QSORecords;" + std::to_string(log.lines.size()) +
                     "]\n";
  for (const std::string& line : log.lines) {
    std::string fields[5];
    std::size_t field = 0;
    for (const char c : line) {
      if (c == ';') {
        ++field;
      } else {
        fields[field].push_back(c);
      }
    }
    text += "260606;" + fields[0] + ";" + fields[1] + ";1;59;" + fields[2] + ";59;" + fields[3] + ";;" + fields[4] +
            ";;;;;\n";
  }
  return text + "[END;]\n";
}

struct SmallContest {
  std::vector<contest::Log> logs;
  contest::Evaluation evaluation;
};

SmallContest EvaluateSmall(const std::vector<SmallLog>& written) {
  SmallContest contest;
  for (const SmallLog& log : written) {
    std::optional<contest::Log> read = contest::ReadLog(EdiOf(log));
    EXPECT_TRUE(read) << log.call;
    contest.logs.push_back(read ? std::move(*read) : contest::Log{});
  }
  contest.evaluation = EvaluateFixture(contest.logs, contest::kDefaultToleranceMinutes);
  return contest;
}

struct SmallCase {
  const char* what;
  std::vector<SmallLog> logs;
  std::vector<Verdict> firstLogVerdicts;
  std::optional<std::int64_t> firstLogClock;
};

void PrintTo(const SmallCase& c, std::ostream* os) { *os << c.what; }

const SmallCase kSmallCases[] = {
    {"two lines of B equally near: the one that agrees",
     {{"OK1AA", "JO70AA", "S", {"1025;OK2BB;001;005;JO71BB"}},
      {"OK2BB", "JO71BB", "S", {"1020;OK1AA;004;001;JO70AA", "1030;OK1AA;005;001;JO70AA"}}},
     {Verdict::Ok},
     5},
    {"a lower-case Czech PCall is the call the others logged",
     {{"ok1žč", "JO70AA", "S", {"1000;OK2BB;001;001;JO71BB"}}, {"OK2BB", "JO71BB", "S", {"1000;OK1ŽČ;001;001;JO70AA"}}},
     {Verdict::Ok},
     0},
    {"a clock an hour ahead with three contacts of one partner",
     {{"OK1HH", "JO70AA", "S", {"1340;OK2BB;001;001;JO71BB", "1350;OK2BB;002;002;JO71BB", "1400;OK2BB;003;003;JO71BB"}},
      {"OK2BB",
       "JO71BB",
       "S",
       {"1240;OK1HH;001;001;JO70AA", "1250;OK1HH;002;002;JO70AA", "1300;OK1HH;003;003;JO70AA"}}},
     {Verdict::Time, Verdict::Dupe, Verdict::Dupe},
     60},
    {"a partner worked twice, logged once: paired with its nearest",
     {{"OK1KK", "JO70AA", "S", {"1052;OK2BB;001;001;JO71BB", "1105;OK2BB;002;001;JO71BB"}},
      {"OK2BB", "JO71BB", "S", {"1050;OK1KK;001;001;JO70AA"}}},
     {Verdict::Ok, Verdict::Dupe},
     2},
    {"of two middle differences the one nearer zero",
     {{"OK1MM", "JO70AA", "S", {"1000;OK2BB;001;001;JO71BB", "1100;OK2CC;001;001;JO71CC"}},
      {"OK2BB", "JO71BB", "S", {"1000;OK1MM;001;001;JO70AA"}},
      {"OK2CC", "JO71CC", "S", {"1030;OK1MM;001;001;JO70AA"}}},
     {Verdict::Ok, Verdict::Time},
     0},
};

class SmallContests : public ::testing::TestWithParam<SmallCase> {};

TEST_P(SmallContests, JudgeTheFirstLogAndItsClock) {
  const SmallContest contest = EvaluateSmall(GetParam().logs);
  ASSERT_TRUE(contest.evaluation.leftOut.empty());
  ASSERT_EQ(contest.evaluation.groups.size(), 1u);
  const contest::StationResult& first = contest.evaluation.groups[0].stations[0];
  ASSERT_EQ(first.contacts.size(), GetParam().firstLogVerdicts.size());
  for (std::size_t i = 0; i < first.contacts.size(); ++i) {
    EXPECT_EQ(static_cast<int>(first.contacts[i].verdict), static_cast<int>(GetParam().firstLogVerdicts[i]))
        << "contact " << i + 1;
  }
  EXPECT_EQ(first.clockOffsetMinutes, GetParam().firstLogClock);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallContests, ::testing::ValuesIn(kSmallCases));

// A NUL is what a crash leaves in a file: in the header or in a record, the
// log is not whole and takes no part.
TEST(Evaluate, LeavesOutALogWithANul) {
  for (const std::string& damaged : {std::string("OK1\0AA", 6), std::string("OK1AA")}) {
    std::string text = EdiOf({damaged, "JO70AA", "S", {"1000;OK2BB;001;001;JO71BB"}});
    if (damaged == "OK1AA") text.replace(text.find("OK2BB"), 5, std::string("OK2\0B", 6));
    const std::optional<contest::Log> log = contest::ReadLog(text);
    ASSERT_TRUE(log);
    const contest::Evaluation evaluation = contest::Evaluate({&*log}, {contest::Rules::Iaru, 10});
    ASSERT_EQ(evaluation.leftOut.size(), 1u);
    EXPECT_EQ(evaluation.leftOut[0].reason, contest::LeftOutReason::NotWhole);
  }
}

// Logs damaged at random (bytes changed, cut short) are evaluated with the
// others: every contact gets a verdict, and the counts add up.
TEST(Evaluate, EveryContactOfDamagedLogsHasAVerdict) {
  std::vector<std::string> texts;
  for (const char* name : kFixtureLogs) {
    std::ifstream in(std::filesystem::path(ZEMLAN_CROSS_FIXTURES) / name, std::ios::binary);
    texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::mt19937 random(40);
  const std::string alphabet = "OK1ABDP/;0123456789\n\r ";
  for (int round = 0; round < 2000; ++round) {
    std::vector<contest::Log> logs;
    for (std::string text : texts) {
      for (int change = 0; change < 3; ++change) {
        text[random() % text.size()] = alphabet[random() % alphabet.size()];
      }
      if (random() % 4 == 0) text.resize(random() % text.size());
      if (std::optional<contest::Log> log = contest::ReadLog(text)) logs.push_back(std::move(*log));
    }
    const contest::Evaluation evaluation = EvaluateFixture(logs, static_cast<int>(random() % 61));
    std::size_t taking = evaluation.leftOut.size();
    for (const contest::ContestGroup& group : evaluation.groups) {
      taking += group.stations.size();
      for (const contest::StationResult& station : group.stations) {
        ASSERT_EQ(station.contacts.size(), logs[station.log].contacts.size());
        std::int64_t counted = 0;
        for (const std::int64_t count : station.byVerdict) counted += count;
        ASSERT_EQ(counted, static_cast<std::int64_t>(station.contacts.size()));
        for (const contest::ContactVerdict& contact : station.contacts) {
          if (contact.other) {
            ASSERT_LT(contact.other->station, group.stations.size());
          }
        }
      }
    }
    ASSERT_EQ(taking, logs.size());
  }
}

}  // namespace
