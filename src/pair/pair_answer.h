// The answer to a pair of locators, the operator's own and the other
// station's: everything the main window shows, says and signals when it
// evaluates the pair, decided from the two texts and the options alone. The
// window, the map and the command line all take their answers from here.
#pragma once

#include "locator.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace zemlan {

// The five words that spell one locator: characters 1 and 2, the digit pair,
// characters 5 and 6.
using SpelledWords = std::array<QString, 5>;

// The three reference stations, in the order they are stored.
inline constexpr std::size_t kReferenceStations = 3;

struct PairOptions {
  SpellingAlphabet alphabet = SpellingAlphabet::Czech;
  // The locator text of each reference station whose result the layout shows.
  std::array<std::optional<QString>, kReferenceStations> references;
};

struct PairAnswer {
  enum class Outcome {
    FirstIncomplete,   // the own locator is not six characters long
    SecondIncomplete,  // the other station's is not
    FirstInvalid,      // the own locator breaks the pattern
    SecondInvalid,     // the other station's does
    Distance,          // two places apart
    SamePlace,         // the same text twice
  };
  Outcome outcome = Outcome::FirstIncomplete;

  // The texts as the edits are to hold them, normalised; each one only once
  // the evaluation has reached it.
  std::optional<QString> first;
  std::optional<QString> second;
  // The words for each locator's labels; empty where the labels keep theirs.
  std::optional<SpelledWords> firstWords;
  std::optional<SpelledWords> secondWords;

  QString result;  // the big label: the distance, "6 znaků", "0 km :-)" or the failing text
  QString hint;    // the hint line
  std::optional<std::int32_t> kilometres;
  std::optional<std::int32_t> degrees;  // the initial course, where the pair has one
  QString course;                       // the course label: "118°", or empty
  // The results of the reference stations that the options show, measured
  // from the other station.
  std::array<std::optional<QString>, kReferenceStations> references;
  QString sentence;  // said aloud; empty says nothing

  bool selectSecond = false;  // the other station's text selected, so that the next one typed replaces it
  bool beep = false;
  int flashCycles = 0;  // the flashing of the big label and the failing locator's edit

  bool Measured() const { return kilometres.has_value(); }
  bool FirstFails() const { return outcome == Outcome::FirstIncomplete || outcome == Outcome::FirstInvalid; }
};

PairAnswer AnswerPair(const QString& first, const QString& second, const PairOptions& options);

// Why a pair given on the command line is not measured, naming the text as
// given that fails: "„JN8“ není lokátor. Lokátor má 6 znaků: ...".
QString NotALocatorMessage(const PairAnswer& answer, const QString& first, const QString& second);

// "223 kilometrů, azimut 118 stupňů": numerals for the synthesiser to read,
// each unit in the Czech plural that its number takes; without a course, the
// distance alone.
QString DistanceSentence(std::int32_t kilometres, std::optional<std::int32_t> degrees);

}  // namespace zemlan
