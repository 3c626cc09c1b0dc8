// The answer to a pair, without a window: what each kind of input is answered with.
#include "pair_answer.h"
#include "hint_texts.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace zemlan {

// Holds AnswerPair to its whole answer: the texts written back, the result, course and sentence,
// the beep and flashes, the spelled words and the reference distances. A table covers one pair of
// inputs per row under default options, and separate tests vary the options or look at the fields
// the table leaves out. Optional fields separate "leave what is shown" from an empty text, and
// small helpers turn them into plain string lists, so that a failure prints both sides readably.
// The sentence's Czech plurals are tested directly, without a pair.
void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace {

using Outcome = PairAnswer::Outcome;

// Without words the window keeps those it shows, which is not the same as an empty list; the
// marker "(kept)" makes the difference visible in a comparison.
QStringList Words(const std::optional<SpelledWords>& words) {
  return words ? QStringList(words->begin(), words->end()) : QStringList{QStringLiteral("(kept)")};
}

// Keeps one entry per reference station, in order, with a marker for a station that has no result,
// so positions still match the options.
QStringList References(const PairAnswer& answer) {
  QStringList shown;
  for (const auto& result : answer.references) shown << result.value_or(QStringLiteral("(hidden)"));
  return shown;
}

// One row of the table: two texts as typed and everything the answer must then hold. Rows are
// filled by position, so a new field has to go into every row as well.
struct Case {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  QString first;
  QString second;
  Outcome outcome;
  // Empty means that the text is left as typed. An incomplete own locator writes back neither
  // text; an incomplete other one writes back only the first.
  std::optional<QString> writtenFirst;  // the normalised texts written back
  std::optional<QString> writtenSecond;
  QString result;
  // An empty string where there is no direction to give, as for two names of one place.
  QString course;
  QString sentence;
  bool beep;
  // Tells which locator failed: 1 for the own, 5 for the other, 0 when nothing is wrong.
  int flashCycles;
};

class PairAnswerTable : public testing::TestWithParam<Case> {};

TEST_P(PairAnswerTable, AnswersAsTheWindowShowsIt) {
  const Case& c = GetParam();
  const PairAnswer answer = AnswerPair(c.first, c.second, PairOptions{});
  EXPECT_EQ(answer.outcome, c.outcome);
  EXPECT_EQ(answer.first, c.writtenFirst);
  EXPECT_EQ(answer.second, c.writtenSecond);
  EXPECT_EQ(answer.result, c.result);
  EXPECT_EQ(answer.course, c.course);
  EXPECT_EQ(answer.sentence, c.sentence);
  EXPECT_EQ(answer.beep, c.beep);
  EXPECT_EQ(answer.flashCycles, c.flashCycles);
  // Not a column of the table: the second text is to be selected exactly when the pair was
  // measured, so the rule is checked against the answer itself in every row.
  EXPECT_EQ(answer.selectSecond, answer.Measured());
}

const QString kSix = QStringLiteral("6 znaků");

// Rows follow the order of the checks: own length, other length, then the characters. In czech_row
// the keys ý and é stand for 7 and 0, č and ř for 4 and 5, so "jnčřpr" reads JN45PR. In
// own_invalid both locators are wrong and only the first is reported, yet both texts are written
// back. The closing lambda names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PairAnswerTable,
    testing::Values(
        Case{"own_short", "JO70G", "JN89PR", Outcome::FirstIncomplete, {}, {}, kSix, {}, {}, false, 0},
        // The own locator is written back normalised before the other's length is looked at.
        Case{"other_short", "jo70gq", "JN8", Outcome::SecondIncomplete, "JO70GQ", {}, kSix, {}, {}, false, 0},
        Case{"other_long", "JO70GQ", "JN89PRX", Outcome::SecondIncomplete, "JO70GQ", {}, kSix, {}, {}, false, 0},
        // The Czech number row and lower case, in both texts.
        Case{"czech_row", "joýégq", "jnčřpr", Outcome::Distance, "JO70GQ", "JN45PR", "674 km", "217°",
             "674 kilometrů, azimut 217 stupňů", false, 0},
        Case{"distance", "JO70GQ", "JN89PR", Outcome::Distance, "JO70GQ", "JN89PR", "223 km", "118°",
             "223 kilometrů, azimut 118 stupňů", false, 0},
        // From four digits on, the big label has no room for the unit.
        Case{"far", "JO70GQ", "KP20LE", Outcome::Distance, "JO70GQ", "KP20LE", "1240", "28°",
             "1240 kilometrů, azimut 28 stupňů", false, 0},
        // Two names of one place: no distance and no course, yet not the same text.
        Case{"one_place_two_names",
             "JO70GY",
             "JO71GA",
             Outcome::Distance,
             "JO70GY",
             "JO71GA",
             "0 km",
             {},
             "0 kilometrů",
             false,
             0},
        Case{"same_place",
             "JO70GQ",
             "jo70gq",
             Outcome::SamePlace,
             "JO70GQ",
             "JO70GQ",
             "0 km :-)",
             {},
             "Lokátory jsou stejné",
             false,
             0},
        // The own locator is checked first and flashes once; the other's five times.
        Case{"own_invalid",
             "JO7XGQ",
             "J!89PR",
             Outcome::FirstInvalid,
             "JO7XGQ",
             "J!89PR",
             "JO7XGQ",
             {},
             "Chyba v lokátoru",
             true,
             1},
        Case{"other_invalid",
             "JO70GQ",
             "JN8?PR",
             Outcome::SecondInvalid,
             "JO70GQ",
             "JN8?PR",
             "JN8?PR",
             {},
             "Chyba v lokátoru",
             true,
             5}),
    [](const testing::TestParamInfo<Case>& row) { return row.param.name; });

TEST(PairAnswer, HintsAndWordsFollowTheOutcome) {
  const PairAnswer distance = AnswerPair(QStringLiteral("JO70GQ"), QStringLiteral("JN89PR"), {});
  EXPECT_EQ(distance.hint, QStringLiteral("  Gratuluji, obdržel jsi výsledek ..."));
  // Six characters give five words, because the two digits are read as one number.
  EXPECT_EQ(Words(distance.firstWords), QStringList({"Josef", "Otakar", "70", "Gustav", "Qvído"}));
  EXPECT_EQ(Words(distance.secondWords), QStringList({"Josef", "Neruda", "89", "Petr", "Rudolf"}));

  const PairAnswer incomplete = AnswerPair(QStringLiteral("JO70GQ"), QString(), {});
  EXPECT_EQ(incomplete.hint, texts::kSixCharacters);
  // An incomplete pair leaves even the complete own locator's words alone.
  EXPECT_EQ(Words(incomplete.firstWords), QStringList{"(kept)"});

  // The words of the failing locator say so; the other one's stay as they are.
  const PairAnswer ownInvalid = AnswerPair(QStringLiteral("JO7XGQ"), QStringLiteral("JN89PR"), {});
  EXPECT_EQ(ownInvalid.hint, texts::kWrongCharacter);
  // Five copies, one for each word a locator is spelled with.
  EXPECT_EQ(Words(ownInvalid.firstWords), QStringList(5, QStringLiteral(" Chyba ")));
  EXPECT_EQ(Words(ownInvalid.secondWords), QStringList{"(kept)"});
  const PairAnswer otherInvalid = AnswerPair(QStringLiteral("JO70GQ"), QStringLiteral("JN8?PR"), {});
  // The own locator passed its check before the other one failed, so it is spelled as usual.
  EXPECT_EQ(Words(otherInvalid.firstWords)[0], QStringLiteral("Josef"));
  EXPECT_EQ(Words(otherInvalid.secondWords), QStringList(5, QStringLiteral(" Chyba ")));

  PairOptions international;
  // Only the letters change with the alphabet; the digits stay as digits.
  international.alphabet = SpellingAlphabet::International;
  const PairAnswer spelled = AnswerPair(QStringLiteral("JO70GQ"), QStringLiteral("JN89PR"), international);
  EXPECT_EQ(Words(spelled.firstWords), QStringList({"Juliet", "Oscar", "70", "Golf", "Quebec"}));
}

TEST(PairAnswer, MeasuresTheShownReferenceStationsFromTheOtherStation) {
  PairOptions options;
  // One hidden station, one with a locator and one whose text is no locator. The last still gets
  // an answer, "0 km", rather than being hidden.
  options.references = {std::nullopt, QStringLiteral("JO70GQ"), QStringLiteral("Chyba")};
  // The own station here is JO60AA, so the 223 km can only be counted from the other one, JN89PR,
  // to JO70GQ.
  EXPECT_EQ(References(AnswerPair(QStringLiteral("JO60AA"), QStringLiteral("JN89PR"), options)),
            QStringList({"(hidden)", "223 km", "0 km"}));
  EXPECT_EQ(References(AnswerPair(QStringLiteral("JO70GQ"), QStringLiteral("JN89PR"), options)),
            QStringList({"(hidden)", "223 km", "0 km"}))
      << "the same place as the own station";
  // Only a measured pair measures the reference stations.
  EXPECT_EQ(References(AnswerPair(QStringLiteral("JO70GQ"), QStringLiteral("JN8?PR"), options)),
            QStringList({"(hidden)", "(hidden)", "(hidden)"}));
}

TEST(DistanceSentence, EachUnitTakesTheCzechPluralOfItsNumber) {
  struct Row {
    std::int32_t km;
    // Empty leaves out the whole azimuth part, as in the row of 20004 km.
    std::optional<std::int32_t> degrees;
    const char* sentence;
  };
  // One takes the singular, two to four one plural, and zero or five and more the other. The whole
  // number decides, not its last digit: 21, 22 and 101 go with five. Kilometres and degrees are
  // inflected separately, as 5 km with 1° shows.
  const Row rows[] = {
      {1, 71, "1 kilometr, azimut 71 stupňů"},          {2, 57, "2 kilometry, azimut 57 stupňů"},
      {4, 14, "4 kilometry, azimut 14 stupňů"},         {5, 0, "5 kilometrů, azimut 0 stupňů"},
      {5, 1, "5 kilometrů, azimut 1 stupeň"},           {5, 2, "5 kilometrů, azimut 2 stupně"},
      {5, 5, "5 kilometrů, azimut 5 stupňů"},           {21, 26, "21 kilometrů, azimut 26 stupňů"},
      {22, 32, "22 kilometrů, azimut 32 stupňů"},       {25, 20, "25 kilometrů, azimut 20 stupňů"},
      {101, 16, "101 kilometrů, azimut 16 stupňů"},     {1000, 118, "1000 kilometrů, azimut 118 stupňů"},
      {6388, 298, "6388 kilometrů, azimut 298 stupňů"}, {20004, std::nullopt, "20004 kilometrů"},
  };
  for (const Row& row : rows) EXPECT_EQ(DistanceSentence(row.km, row.degrees), QString::fromUtf8(row.sentence));
}

}  // namespace
}  // namespace zemlan
