/*
 * Checks the locator arithmetic against tables of known answers and against properties that must
 * hold for random pairs. Locator texts go through distance, arc, bearing, place and grid
 * functions, and results come back as numbers or empty optionals. Several functions are tested
 * against each other: the ordinary distance against the extended one, the kilometres against the
 * arc in degrees, and LocatorAt against LocatorCentre. The random tests seed their own generators
 * with fixed numbers, so no test depends on another and a failing pair comes up again on the next
 * run.
 */
#include "locator.h"
#include "distance_precision.h"
#include "grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <tuple>

using zemlan::IsDigit;
using zemlan::IsLetter;
using zemlan::IsLocator;
using zemlan::LocatorAt;
using zemlan::LocatorBearing;
using zemlan::LocatorCentre;
using zemlan::LocatorDistance;
using zemlan::NormalizeLocator;
using zemlan::SpellingAlphabet;
using zemlan::SpellLetter;
using zemlan::SpherePoint;

// An expected km of 0 covers two cases that the distance alone can't tell apart: both texts name
// one place, or one of them is no locator.
struct DistanceCase {
  const char* first;
  const char* second;
  std::int32_t km;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of DistanceCase. Without it a failing parameter is printed as raw bytes.
void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.first << " - " << c.second; }

// A six-character text in the locator pattern, with any of the 26 letters.
std::string RandomLocator(std::mt19937& random) {
  // The remainder is taken directly because the standard fixes the output of mt19937 but not that
  // of its distributions. The same seed therefore gives the same locators with any standard
  // library.
  auto letter = [&] { return static_cast<char>('A' + random() % 26); };
  auto digit = [&] { return static_cast<char>('0' + random() % 10); };
  // Braces evaluate their elements from left to right, which fixes the letter each draw lands on.
  // Arguments in ordinary call parentheses have no such order.
  return std::string{letter(), letter(), digit(), digit(), letter(), letter()};
}

// The fixture is empty and only carries the parameter. Its name ties the TEST_P body to the table
// instantiated below it.
class DistanceTable : public testing::TestWithParam<DistanceCase> {};

TEST_P(DistanceTable, GivesTheWholeKilometres) {
  const DistanceCase& c = GetParam();
  EXPECT_EQ(LocatorDistance(c.first, c.second), c.km) << c.first << " - " << c.second;
}

// Distances are rounded, not cut: JO70GQ to JO70GR is 1/24 degree of latitude, about 4.63 km, and
// 5 is expected. S is 18 fields of 20 degrees past A, a full turn, so AJ00AA and SJ00AA are one
// place. The octal \375 ends after three digits, whereas a hex escape would swallow the 0 that
// follows it.
INSTANTIATE_TEST_SUITE_P(KnownPairs, DistanceTable,
                         testing::Values(DistanceCase{"JO70GQ", "JO70PO", 54}, DistanceCase{"JO70PO", "JO70GQ", 54},
                                         DistanceCase{"JO70GQ", "JO70GR", 5}, DistanceCase{"JO70GQ", "JO70HQ", 6},
                                         DistanceCase{"JO70GQ", "FN31PR", 6388},
                                         DistanceCase{"JO70GQ", "RE78IR", 18159},
                                         DistanceCase{"AA00AA", "RR99XX", 20000},
                                         DistanceCase{"AJ00AA", "JI09AX", 20004},
                                         DistanceCase{"AE01AQ", "JN08AH", 20004}, DistanceCase{"AR09AX", "AR09BX", 0},
                                         DistanceCase{"JO70GQ", "JO70YQ", 106}, DistanceCase{"JO70GQ", "ZZ99ZZ", 12493},
                                         DistanceCase{"AJ00AA", "SJ00AA", 0}, DistanceCase{"JO70GQ", "JO70GQ", 0},
                                         DistanceCase{"JO70GQ", "JO70G", 0}, DistanceCase{"JO7OGQ", "JO70PO", 0},
                                         // M comes out as exactly 1 or -1: no division by zero, a value in range.
                                         DistanceCase{"JO70YQ", "JO80AQ", 0}, DistanceCase{"AA00AA", "SA00AA", 0},
                                         DistanceCase{"AA00AA", "JR09AX", 20004},
                                         // A byte above 127 in a digit position of the first text breaks the pattern.
                                         DistanceCase{"JO\3750GQ", "JO70PO", 0}));

// Swapping the ends must give the identical whole number, not just a close one. ASSERT stops at
// the first bad pair instead of reporting thousands.
TEST(LocatorDistance, DoesNotDependOnTheOrderOfTheLocators) {
  std::mt19937 random(1234);
  for (int i = 0; i < 20000; ++i) {
    const std::string a = RandomLocator(random);
    const std::string b = RandomLocator(random);
    const std::int32_t km = LocatorDistance(a, b);
    ASSERT_EQ(km, LocatorDistance(b, a)) << a << " " << b;
    ASSERT_GE(km, 0);
    ASSERT_LE(km, zemlan::kMaxDistanceKm);
  }
}

// Both computations must round to the same kilometre, so a pair whose distance lies near a half
// kilometre is the hardest case.
TEST(LocatorDistance, AgreesWithTheExtendedComputationEverywhere) {
  std::mt19937 random(99);
  for (int i = 0; i < 300000; ++i) {
    const std::string a = RandomLocator(random);
    std::string b = RandomLocator(random);
    // Every third pair is nearly antipodal, where M comes close to -1.
    if (i % 3 == 0) {
      // Nine fields of 20 degrees are half a turn. J is 9, and (9 + 9) % 18 = 0 gives A; the
      // remainder also brings the letters S to Z back into A to R.
      b[0] = static_cast<char>((a[0] - 'A' + 9) % 18 + 'A');
      // Mirrors the latitude field about the equator: O is 14, so R less 14 gives D, and 50 to 60
      // north becomes 50 to 60 south. The digits and the last two letters stay random, which keeps
      // the pair only roughly opposite.
      b[1] = static_cast<char>('R' - (a[1] - 'A') % 18);
    }
    ASSERT_EQ(LocatorDistance(a, b), zemlan::LocatorDistanceExtended(a, b)) << a << " " << b;
  }
}

struct BearingCase {
  const char* first;
  const char* second;
  // Empty where no single course exists: the places coincide, they are exactly opposite, or a text
  // is no locator. This differs from 0, which is due north.
  std::optional<std::int32_t> degrees;
};

void PrintTo(const BearingCase& c, std::ostream* os) { *os << c.first << " - " << c.second; }

class BearingTable : public testing::TestWithParam<BearingCase> {};

TEST_P(BearingTable, GivesTheInitialCourseInWholeDegrees) {
  const BearingCase& c = GetParam();
  // Compares two optionals, so an expected nullopt matches only an empty answer and a course of 0
  // would fail.
  EXPECT_EQ(LocatorBearing(c.first, c.second), c.degrees) << c.first << " - " << c.second;
}

// The courses with a number come from Debian's Hamlib 4.5.4 (rotctl's qrb
// command B) at the subsquare centres; Hamlib writes 360 where the course
// rounds to 360.
INSTANTIATE_TEST_SUITE_P(
    KnownPairs, BearingTable,
    testing::Values(BearingCase{"JO70GQ", "JN89PR", 118}, BearingCase{"JO70GQ", "JO70PO", 100},
                    BearingCase{"JO70GQ", "FN31PR", 298}, BearingCase{"JO70GQ", "RE78IR", 63},
                    BearingCase{"RE78IR", "JO70GQ", 311}, BearingCase{"FN31PR", "PM95VR", 334},
                    BearingCase{"QF56OD", "KP20LE", 324},
                    // 359.77 degrees, Hamlib 360.
                    BearingCase{"JO70GQ", "JP70FQ", 0},
                    // Along a meridian and along the equator.
                    BearingCase{"JO70GQ", "JO70GR", 0}, BearingCase{"JO70GR", "JO70GQ", 180},
                    BearingCase{"JJ00AA", "JJ00BA", 90}, BearingCase{"JJ00BA", "JJ00AA", 270},
                    // From 1/48 degree beside a pole, over it.
                    BearingCase{"AR09AX", "JR09AX", 0}, BearingCase{"AA00AA", "JA00AA", 180},
                    // Letters beyond the Maidenhead ranges: ZZ99ZZ lies beyond the north pole, at RJ09BW.
                    BearingCase{"JO70GQ", "ZZ99ZZ", 37}, BearingCase{"ZZ99ZZ", "JO70GQ", 337},
                    BearingCase{"JO70GQ", "RJ09BW", 37}, BearingCase{"RJ09BW", "JO70GQ", 337},
                    // One place under two names.
                    BearingCase{"JO70GQ", "JO70GQ", std::nullopt}, BearingCase{"JO70YQ", "JO80AQ", std::nullopt},
                    BearingCase{"AJ00AA", "SJ00AA", std::nullopt}, BearingCase{"ZZ99ZZ", "RJ09BW", std::nullopt},
                    // Exactly opposite places, at the equator, at 48 degrees and beside the poles.
                    BearingCase{"AJ00AA", "JI09AX", std::nullopt}, BearingCase{"AE01AQ", "JN08AH", std::nullopt},
                    BearingCase{"AA00AA", "JR09AX", std::nullopt},
                    // Texts that are no locators.
                    BearingCase{"JO70GQ", "JO70G", std::nullopt}, BearingCase{"jo70gq", "JO70PO", std::nullopt},
                    BearingCase{"JO70GQ", "JO7OPO", std::nullopt}));

// The places coincide or lie opposite whichever end is asked first, so a course one way requires a
// course back. The strict upper bound catches a course such as 359.77 that rounds up to 360
// without being turned into 0.
TEST(LocatorBearing, ExistsBothWaysOrNeitherAndStaysBelow360) {
  std::mt19937 random(18);
  for (int i = 0; i < 20000; ++i) {
    const std::string a = RandomLocator(random);
    const std::string b = RandomLocator(random);
    const std::optional<std::int32_t> there = LocatorBearing(a, b);
    ASSERT_EQ(there.has_value(), LocatorBearing(b, a).has_value()) << a << " " << b;
    if (there) {
      ASSERT_GE(*there, 0);
      ASSERT_LT(*there, 360);
    }
  }
}

// The quarters, the half-way marks and the edges: just west of north is
// below 360, and no direction at all is north.
TEST(CourseDegrees, TurnsClockwiseFromNorthAndStaysBelow360) {
  struct Case {
    double east;
    double north;
    double degrees;
  };
  // The arguments are east first, then north. For -1e-300 east the angle is so small that adding
  // 360 to it gives exactly 360 in a double, yet the row expects 0.
  const Case cases[] = {{0, 1, 0},    {1, 1, 45},   {1, 0, 90},      {0, -1, 180},
                        {-1, 0, 270}, {-1, 1, 315}, {-1e-300, 1, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    const double degrees = zemlan::CourseDegrees(c.east, c.north);
    EXPECT_NEAR(degrees, c.degrees, 1e-12) << c.east << " east, " << c.north << " north";
    EXPECT_LT(degrees, 360);
  }
}

struct ArcCase {
  const char* first;
  const char* second;
  // The L suffix on the table's values matters: without it the 20 digits would be rounded to a
  // double before they are stored.
  long double degrees;
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.first << " - " << c.second; }

class ArcTable : public testing::TestWithParam<ArcCase> {};

// Both results are dereferenced unchecked, so each row of the table must hold two valid locators;
// refusals are tested separately.
TEST_P(ArcTable, GivesTheArcBetweenTheSubsquareCentresInBothPrecisions) {
  const ArcCase& c = GetParam();
  // The tolerance grows with the arc but keeps a floor for an arc of 0. It runs from 1e-16 at 0
  // degrees to 1.81e-14 at 180, and a thousand times that for the ordinary precision below.
  EXPECT_NEAR(*zemlan::LocatorArcDegreesExtended(c.first, c.second), c.degrees, 1e-16L * (1 + c.degrees));
  EXPECT_NEAR(*zemlan::LocatorArcDegrees(c.first, c.second), c.degrees, 1e-13L * (1 + c.degrees));
}

INSTANTIATE_TEST_SUITE_P(
    KnownArcs, ArcTable,
    testing::Values(
        // On one meridian the arc is the difference of latitudes: 30 and 48 subsquares of 1/24 degree.
        ArcCase{"JO70GQ", "JO71GW", 1.25L}, ArcCase{"JN79GK", "JO70GQ", 1.25L}, ArcCase{"JO70GQ", "JO72GQ", 2.0L},
        ArcCase{"JO70GQ", "JO70GQ", 0.0L}, ArcCase{"AJ00AA", "JI09AX", 180.0L},
        // From a computation in 40 digits.
        ArcCase{"JO70GQ", "FN31PR", 57.47490354645883246784L}, ArcCase{"AA00AA", "RR99XX", 179.95833334435103514854L},
        ArcCase{"JO70GQ", "JN69EW", 1.57374055917755119822L}));

// One text is too short and the other has the letter O in a digit's place, once as the second
// argument and once as the first.
TEST(LocatorArcDegrees, IsEmptyForATextThatIsNoLocator) {
  EXPECT_FALSE(zemlan::LocatorArcDegrees("JO70GQ", "JO70G"));
  EXPECT_FALSE(zemlan::LocatorArcDegreesExtended("JO7OGQ", "JO70GQ"));
}

TEST(LocatorArcDegrees, MeasuresFromThePlacesThatLocatorDistanceUses) {
  // The window's distance is the same arc on a sphere of 6367.6301182 km,
  // rounded to the nearest kilometre; its degree of 0.017453293 rad moves
  // its places by less than a metre.
  constexpr long double kWindowKmPerDegree = 6367.6301182L * 0.017453293L;
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    const std::string a = RandomLocator(random);
    const std::string b = RandomLocator(random);
    // RandomLocator keeps to the letter and digit pattern, including letters past the grid's
    // ranges, so an arc is expected for each pair.
    const long double arc = *zemlan::LocatorArcDegreesExtended(a, b);
    ASSERT_EQ(arc, *zemlan::LocatorArcDegreesExtended(b, a)) << a << " " << b;
    ASSERT_NEAR(*zemlan::LocatorArcDegrees(a, b), arc, 1e-12L) << a << " " << b;
    // Rounding to whole kilometres may move the value by 0.5, and the extra 0.001 km allows for
    // the shorter degree constant. For 1/24 degree the arc gives about 4.63 km against 5, a
    // difference of 0.37.
    ASSERT_NEAR(static_cast<long double>(LocatorDistance(a, b)), arc * kWindowKmPerDegree, 0.5L + 1e-3L)
        << a << " " << b;
  }
}

TEST(NormalizeLocator, ReadsTheCzechNumberRowAsDigitsAndRaisesLowerCase) {
  // A hex escape runs on as long as hex digits follow, and here it ends because g is not one. A
  // letter from a to f in that place would become part of the byte.
  EXPECT_EQ(NormalizeLocator("jo\xFD\xE9gq"), "JO70GQ");  // joýégq
  EXPECT_EQ(NormalizeLocator("+\xEC\x9A\xE8\xF8\x9E\xFD\xE1\xED\xE9"), "1234567890");
  // Only the unshifted bytes are read as digits. The capital forms pass through unchanged, so the
  // pattern check on the next line rejects the text.
  EXPECT_EQ(NormalizeLocator("JO\xDD\xC9GQ"), "JO\xDD\xC9GQ");  // JOÝÉGQ, Caps Lock
  EXPECT_FALSE(IsLocator(NormalizeLocator("JO\xDD\xC9GQ")));
  EXPECT_EQ(NormalizeLocator("jo 7-g"), "JO 7-G");
  EXPECT_EQ(NormalizeLocator(""), "");
  // The characters { and ` stand directly after z and before a, so they show that raising the case
  // stops at both ends of the range.
  EXPECT_EQ(NormalizeLocator("abcdefghijklmnopqrstuvwxyz{`"), "ABCDEFGHIJKLMNOPQRSTUVWXYZ{`");
}

TEST(CharacterTests, AcceptOnlyCapitalsAndDigits) {
  EXPECT_TRUE(IsLetter('A'));
  EXPECT_TRUE(IsLetter('Z'));
  EXPECT_FALSE(IsLetter('a'));
  // This byte is negative where char is signed, so the test must hold for either signedness.
  EXPECT_FALSE(IsLetter('\x8E'));  // Ž
  EXPECT_FALSE(IsLetter('@'));
  EXPECT_TRUE(IsDigit('0'));
  EXPECT_TRUE(IsDigit('9'));
  EXPECT_FALSE(IsDigit('O'));
  EXPECT_FALSE(IsDigit('\xB9'));
}

// Only the pattern counts here, not the grid's ranges: ZZ99ZZ passes, although LocatorPlace
// further down refuses it. J070GQ fails because its second character is a zero.
TEST(IsLocator, NeedsSixCharactersInThePattern) {
  EXPECT_TRUE(IsLocator("JO70GQ"));
  EXPECT_TRUE(IsLocator("ZZ99ZZ"));
  EXPECT_FALSE(IsLocator("JO70GQ "));
  EXPECT_FALSE(IsLocator("JO70G"));
  EXPECT_FALSE(IsLocator("J070GQ"));
  EXPECT_FALSE(IsLocator("jo70gq"));
  EXPECT_FALSE(IsLocator(""));
}

TEST(SpellLetter, UsesTheAlphabetOfEachCall) {
  // Octal escapes are needed in these names: after a hex escape the d of this one, or the e in the
  // name for B, would be taken as another digit of the byte.
  EXPECT_EQ(SpellLetter('Q', SpellingAlphabet::Czech), "Qv\355do");
  EXPECT_EQ(SpellLetter('Q', SpellingAlphabet::International), "Quebec");
  EXPECT_EQ(SpellLetter('B', SpellingAlphabet::Czech), "Bo\236ena");
  EXPECT_EQ(SpellLetter('T', SpellingAlphabet::Czech), "Tom\341\232");
  EXPECT_EQ(SpellLetter('X', SpellingAlphabet::International), "X-ray");
  for (char c : {'q', '7', '\xC1', ' '}) {
    EXPECT_EQ(SpellLetter(c, SpellingAlphabet::Czech), " ? ? ? ");
    EXPECT_EQ(SpellLetter(c, SpellingAlphabet::International), " ? ? ? ");
  }
  // The blanks at both ends of the placeholder belong to it: three question marks and four blanks
  // make seven.
  EXPECT_EQ(SpellLetter('q', SpellingAlphabet::Czech).size(), 7u);
}

TEST(SpellLetter, CoversEveryLetterInBothAlphabets) {
  // Both arrays are indexed by the letter's distance from A, so each needs its 26 names in
  // alphabetical order. A dropped entry would shift the names after it and let the loop read past
  // the end.
  const std::string czech[] = {"Adam",      "Bo\236ena", "Cyril",    "David",   "Emil",      "Franti\232ek", "Gustav",
                               "Helena",    "Ivan",      "Josef",    "Karel",   "Ludv\355k", "Marie",        "Neruda",
                               "Otakar",    "Petr",      "Qv\355do", "Rudolf",  "Svatopluk", "Tom\341\232",  "Urban",
                               "V\341clav", "Wiliam",    "Xaver",    "Ypsilon", "Zuzana"};
  const std::string international[] = {"Alfa",   "Bravo",  "Charlie", "Delta",  "Echo",   "Foxtrot", "Golf",
                                       "Hotel",  "India",  "Juliet",  "Kilo",   "Lima",   "Mike",    "November",
                                       "Oscar",  "Papa",   "Quebec",  "Romeo",  "Sierra", "Tango",   "Uniform",
                                       "Viktor", "Whisky", "X-ray",   "Yankee", "Zulu"};
  for (int i = 0; i < 26; ++i) {
    const char letter = static_cast<char>('A' + i);
    EXPECT_EQ(SpellLetter(letter, SpellingAlphabet::Czech), czech[i]) << letter;
    EXPECT_EQ(SpellLetter(letter, SpellingAlphabet::International), international[i]) << letter;
  }
}

TEST(LocatorAt, NamesTheSubsquareWhoseCentreLocatorCentreGives) {
  // Degrees per radian, because LocatorCentre answers in radians and LocatorAt takes degrees. The
  // constant of the same name in the LocatorPlace test is the inverse.
  constexpr double kDegree = 180 / 3.14159265358979323846;
  // These texts keep to A to R for fields and A to X for subsquares, so each is the one name
  // expected back. Starting from a centre leaves half a subsquare of room for rounding.
  for (const char* locator : {"JO70GQ", "JN89PR", "AA00AA", "RR99XX", "RA09XA", "AR90AX", "IJ99XX", "JJ00AA"}) {
    const std::optional<SpherePoint> centre = LocatorCentre(locator);
    ASSERT_TRUE(centre) << locator;
    EXPECT_EQ(LocatorAt(centre->latitude * kDegree, centre->longitude * kDegree), locator);
  }
  EXPECT_FALSE(LocatorCentre("JO70G"));
  EXPECT_FALSE(LocatorCentre("JO70G1"));
}

TEST(LocatorAt, WrapsLongitudeAndKeepsTheEdgesInsideTheGrid) {
  EXPECT_EQ(LocatorAt(0, 0), "JJ00AA");
  EXPECT_EQ(LocatorAt(0, 360), "JJ00AA");
  EXPECT_EQ(LocatorAt(0, -180), "AJ00AA");
  // Longitude 180 is the same meridian as -180 and belongs to the westernmost column, not to one
  // past the last.
  EXPECT_EQ(LocatorAt(0, 180), "AJ00AA");
  // Latitude 90 is the upper edge of the last row, where plain division would give a row beyond X,
  // so it must be held in that row. Anything above 90 is refused, as the case of 90.001 shows.
  EXPECT_EQ(LocatorAt(90, 179.9999), "RR99XX");
  EXPECT_EQ(LocatorAt(-90, -540), "AA00AA");
  EXPECT_FALSE(LocatorAt(90.001, 0));
  EXPECT_FALSE(LocatorAt(std::nan(""), 0));
  EXPECT_FALSE(LocatorAt(0, std::numeric_limits<double>::infinity()));
}

struct GridCase {
  const char* text;
  std::size_t length;  // GridLength's answer
  // A dash here and in bigSquare stands for an empty answer, matching the value_or in the test
  // body.
  const char* subsquare;
  const char* bigSquare;
  double south, west, height, width;  // LocatorArea's, where the length is not 0
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class GridTable : public testing::TestWithParam<GridCase> {};

TEST_P(GridTable, ReadsTheGrammarAndPlacesTheArea) {
  const GridCase& c = GetParam();
  EXPECT_EQ(zemlan::GridLength(c.text), c.length);
  EXPECT_EQ(zemlan::Subsquare(c.text).value_or("-"), c.subsquare);
  EXPECT_EQ(zemlan::BigSquare(c.text).value_or("-"), c.bigSquare);
  const auto area = zemlan::LocatorArea(c.text);
  // The area must exist exactly when the length is not 0. Rows for refused texts end here, so
  // their four zeros are never compared.
  ASSERT_EQ(area.has_value(), c.length != 0);
  if (!area) return;
  EXPECT_NEAR(area->south, c.south, 1e-12);
  EXPECT_NEAR(area->west, c.west, 1e-12);
  EXPECT_NEAR(area->height, c.height, 1e-15);
  EXPECT_NEAR(area->width, c.width, 1e-15);
}

// For JO70GQ the west edge is 9 * 20 - 180 + 7 * 2 = 14 plus 6/12, and the south edge 14 * 10 - 90
// + 0 = 50 plus 16/24. Digits after that cut the subsquare into tenths and a last letter pair into
// 24ths. Only that last pair may be in lower case, and with ten characters neither Subsquare nor
// BigSquare gives an answer.
INSTANTIATE_TEST_SUITE_P(
    Texts, GridTable,
    testing::Values(GridCase{"JO70", 4, "-", "JO70", 50, 14, 1, 2},
                    GridCase{"JO70GQ", 6, "JO70GQ", "JO70", 50 + 16.0 / 24, 14 + 6.0 / 12, 1.0 / 24, 1.0 / 12},
                    GridCase{"JO70GQ35", 8, "JO70GQ", "JO70", 50 + 16.0 / 24 + 0.5 / 24, 14 + 6.0 / 12 + 0.3 / 12,
                             0.1 / 24, 0.1 / 12},
                    GridCase{"JO70GQ35kx", 10, "-", "-", 50 + 16.0 / 24 + 0.5 / 24 + 23 * 0.1 / 24 / 24,
                             14 + 6.0 / 12 + 0.3 / 12 + 10 * 0.1 / 12 / 24, 0.1 / 24 / 24, 0.1 / 12 / 24},
                    GridCase{"JO70GQ35KX", 10, "-", "-", 50 + 16.0 / 24 + 0.5 / 24 + 23 * 0.1 / 24 / 24,
                             14 + 6.0 / 12 + 0.3 / 12 + 10 * 0.1 / 12 / 24, 0.1 / 24 / 24, 0.1 / 12 / 24},
                    GridCase{"AA00AA", 6, "AA00AA", "AA00", -90, -180, 1.0 / 24, 1.0 / 12},
                    GridCase{"RR99XX99xx", 10, "-", "-", 90 - 0.1 / 24 / 24, 180 - 0.1 / 12 / 24, 0.1 / 24 / 24,
                             0.1 / 12 / 24},
                    // Beyond the grid, or not in its pattern.
                    GridCase{"", 0, "-", "-", 0, 0, 0, 0}, GridCase{"JO7", 0, "-", "-", 0, 0, 0, 0},
                    GridCase{"JO70G", 0, "-", "-", 0, 0, 0, 0}, GridCase{"ZZ00", 0, "-", "-", 0, 0, 0, 0},
                    GridCase{"JS70GQ", 0, "-", "-", 0, 0, 0, 0}, GridCase{"JO70YY", 0, "-", "-", 0, 0, 0, 0},
                    GridCase{"jo70gq", 0, "-", "-", 0, 0, 0, 0}, GridCase{"JO70gq", 0, "-", "-", 0, 0, 0, 0},
                    GridCase{"JO70GQ3", 0, "-", "-", 0, 0, 0, 0}, GridCase{"JO70GQ3A", 0, "-", "-", 0, 0, 0, 0},
                    GridCase{"JO70GQ35yx", 0, "-", "-", 0, 0, 0, 0}, GridCase{"JO70GQ35k5", 0, "-", "-", 0, 0, 0, 0},
                    GridCase{"JO70GQ35kx1", 0, "-", "-", 0, 0, 0, 0}, GridCase{"70JOGQ", 0, "-", "-", 0, 0, 0, 0},
                    GridCase{"JO\3750GQ", 0, "-", "-", 0, 0, 0, 0}));

// Each field holds ten big squares each way, so JO70 is column 9 * 10 + 7 = 97 and row 14 * 10 + 0
// = 140, and both run from 0 to 179. Ten characters are accepted here, unlike in BigSquare.
TEST(BigSquareIndex, CountsColumnsEastAndRowsNorthFromFieldAA) {
  for (const auto& [text, column, row] : {std::tuple{"AA00", 0, 0}, std::tuple{"RR99XX", 179, 179},
                                          std::tuple{"JO70GQ35kx", 97, 140}, std::tuple{"RA90", 179, 0}}) {
    const auto index = zemlan::BigSquareIndex(text);
    ASSERT_TRUE(index) << text;
    EXPECT_EQ(index->column, column) << text;
    EXPECT_EQ(index->row, row) << text;
  }
  EXPECT_FALSE(zemlan::BigSquareIndex("ZZ99"));
  const zemlan::GridCorner corner = zemlan::SouthWestCorner("JO70");
  EXPECT_EQ(corner.south, 50);
  EXPECT_EQ(corner.west, 14);
}

TEST(LocatorPlace, IsTheSubsquareCentreOfTheDistanceAndTheMiddleOfFinerAreas) {
  const SpherePoint six = *zemlan::LocatorPlace("JO70GQ");
  // Exact equality is meant: for six characters the place must be the very point LocatorCentre
  // gives, not one recomputed with other rounding.
  EXPECT_EQ(six.latitude, LocatorCentre("JO70GQ")->latitude);
  EXPECT_EQ(six.longitude, LocatorCentre("JO70GQ")->longitude);
  constexpr double kDegree = 3.14159265358979323846 / 180;
  const auto expectAt = [&](const char* text, double latitude, double longitude) {
    const SpherePoint place = *zemlan::LocatorPlace(text);
    EXPECT_NEAR(place.latitude / kDegree, latitude, 1e-9) << text;
    EXPECT_NEAR(place.longitude / kDegree, longitude, 1e-9) << text;
  };
  expectAt("JO70", 50.5, 15);
  // Adds half a step to the digits to reach the middle: 5 becomes 0.55 of the subsquare's height
  // and 3 becomes 0.35 of its width.
  expectAt("JO70GQ35", 50 + 16.0 / 24 + 0.55 / 24, 14.5 + 0.35 / 12);
  expectAt("JO70GQ35aa", 50 + 16.0 / 24 + 0.5 / 24 + 0.05 / 24 / 24, 14.5 + 0.3 / 12 + 0.05 / 12 / 24);
  EXPECT_FALSE(zemlan::LocatorPlace("ZZ99ZZ"));
}
