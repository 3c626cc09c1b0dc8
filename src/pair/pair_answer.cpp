/*
 * Evaluates a pair in a fixed order and stops at the first failure: length of the first text,
 * length of the second, pattern of the first, pattern of the second, then the measuring.
 * AnswerPair fills the answer as it goes and passes it to a helper that completes it, so whatever
 * was reached before a failure stays in it. The work is done on Windows-1250 bytes, one for each
 * character; texts for display are converted back.
 */
#include "pair_answer.h"

#include "codepage.h"
#include "czech_text.h"
#include "hint_texts.h"

#include <string>

namespace zemlan {
namespace {

constexpr int kFirstFlashCycles = 1;
constexpr int kSecondFlashCycles = 5;

// Needs a locator of six characters, since it reads up to index 5. The digits stay together as one
// word: "JO70GQ" gives the words for J and O, then "70", then those for G and Q.
SpelledWords Spelled(const std::string& locator, SpellingAlphabet alphabet) {
  const auto word = [&](std::size_t at) { return FromCp1250(SpellLetter(locator[at], alphabet)); };
  return {word(0), word(1), FromCp1250(locator.substr(2, 2)), word(4), word(5)};
}

SpelledWords ErrorWords() {
  const QString error = QStringLiteral(" Chyba ");
  return {error, error, error, error, error};
}

// Leaves the sentence, the beep and the flashing at their defaults, so an unfinished text is
// answered silently, unlike one that breaks the pattern.
PairAnswer Incomplete(PairAnswer answer, PairAnswer::Outcome outcome) {
  answer.outcome = outcome;
  answer.result = QStringLiteral("6 znaků");
  answer.hint = texts::kSixCharacters;
  return answer;
}

PairAnswer Invalid(PairAnswer answer, PairAnswer::Outcome outcome, const std::string& locator, int flashCycles) {
  answer.outcome = outcome;
  answer.result = FromCp1250(locator);
  answer.hint = texts::kWrongCharacter;
  answer.sentence = QStringLiteral("Chyba v lokátoru");
  answer.beep = true;
  answer.flashCycles = flashCycles;
  return answer;
}

void SetDistanceAndCourse(PairAnswer& answer, const std::string& first, const std::string& second,
                          const PairOptions& options) {
  const std::int32_t kilometres = LocatorDistance(first, second);
  answer.kilometres = kilometres;
  // May be missing; the course label then stays empty and the sentence gives the distance alone.
  answer.degrees = LocatorBearing(first, second);
  if (answer.degrees) answer.course = QString::number(*answer.degrees) + QStringLiteral("°");
  answer.selectSecond = true;
  for (std::size_t i = 0; i < kReferenceStations; ++i) {
    if (const auto& reference = options.references[i]) {
      answer.references[i] = QString::number(LocatorDistance(second, ToCp1250(*reference))) + QStringLiteral(" km");
    }
  }
  // Compares the texts, not the distance. The kilometres are already set, so Measured() is true
  // for this outcome too.
  if (first == second) {
    answer.outcome = PairAnswer::Outcome::SamePlace;
    answer.result = QStringLiteral("0 km :-)");
    answer.hint = QStringLiteral("  Lokátory jsou stejné ...");
    answer.sentence = QStringLiteral("Lokátory jsou stejné");
    return;
  }
  answer.outcome = PairAnswer::Outcome::Distance;
  answer.result = QString::number(kilometres);
  // Up to three digits leave room for the unit: "223" becomes "223 km", while "1234" stays bare.
  if (answer.result.size() < 4) answer.result += QStringLiteral(" km");
  answer.hint = QStringLiteral("  Gratuluji, obdržel jsi výsledek ...");
  answer.sentence = DistanceSentence(kilometres, answer.degrees);
}

// A whole number, not negative, and its unit in the Czech form that follows it.
QString Counted(std::int32_t n, const QString& one, const QString& few, const QString& many) {
  // Starts at the form for many, so that case has nothing to do below. Examples are "1 kilometr",
  // "3 kilometry" and "223 kilometrů".
  const QString* unit = &many;
  switch (CzechPluralOf(static_cast<std::uint64_t>(n))) {
    case CzechPluralForm::One:
      unit = &one;
      break;
    case CzechPluralForm::Few:
      unit = &few;
      break;
    case CzechPluralForm::Many:
      break;
  }
  return QString::number(n) + u' ' + *unit;
}

}  // namespace

PairAnswer AnswerPair(const QString& firstText, const QString& secondText, const PairOptions& options) {
  using Outcome = PairAnswer::Outcome;
  PairAnswer answer;
  std::string first = ToCp1250(firstText);
  // Both lengths are checked before either pattern: "123456" with "JN8" is reported as
  // SecondIncomplete, not as an invalid first locator.
  if (first.size() != kLocatorLength) return Incomplete(answer, Outcome::FirstIncomplete);
  first = NormalizeLocator(first);
  answer.first = FromCp1250(first);
  std::string second = ToCp1250(secondText);
  if (second.size() != kLocatorLength) return Incomplete(answer, Outcome::SecondIncomplete);
  second = NormalizeLocator(second);
  answer.second = FromCp1250(second);

  if (!IsLocator(first)) {
    answer.firstWords = ErrorWords();
    return Invalid(answer, Outcome::FirstInvalid, first, kFirstFlashCycles);
  }
  // Set before the second locator is checked, so the first is still spelled out when the second
  // fails.
  answer.firstWords = Spelled(first, options.alphabet);
  if (!IsLocator(second)) {
    answer.secondWords = ErrorWords();
    return Invalid(answer, Outcome::SecondInvalid, second, kSecondFlashCycles);
  }
  answer.secondWords = Spelled(second, options.alphabet);
  SetDistanceAndCourse(answer, first, second, options);
  return answer;
}

// Meant for an answer that was not measured: whenever the first text did not fail, it names the
// second.
QString NotALocatorMessage(const PairAnswer& answer, const QString& first, const QString& second) {
  return QStringLiteral(
             "„%1“ není lokátor. Lokátor má %2 znaků: dvě písmena, dvě číslice a dvě písmena, "
             "například JO70GQ.")
      .arg(answer.FirstFails() ? first : second)
      .arg(kLocatorLength);
}

// For 1 and 2 it gives "1 kilometr, azimut 2 stupně".
QString DistanceSentence(std::int32_t kilometres, std::optional<std::int32_t> degrees) {
  QString sentence =
      Counted(kilometres, QStringLiteral("kilometr"), QStringLiteral("kilometry"), QStringLiteral("kilometrů"));
  if (degrees) {
    sentence += QStringLiteral(", azimut ") +
                Counted(*degrees, QStringLiteral("stupeň"), QStringLiteral("stupně"), QStringLiteral("stupňů"));
  }
  return sentence;
}

}  // namespace zemlan
