// The locator engine: everything known about a Maidenhead locator text as such.
//
// Texts are Windows-1250 bytes. Characters are compared as unsigned codes, so
// bytes above 127 (the Czech letters) behave as the tables in locator.cpp say.
#pragma once

#include <cstddef>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

namespace zemlan {

// True exactly for the capital letters A to Z.
bool IsLetter(char c);

// True exactly for the digits 0 to 9.
bool IsDigit(char c);

// The length of a whole locator: two letters, two digits, two letters.
inline constexpr std::size_t kLocatorLength = 6;

// True for six characters in the pattern letter, letter, digit, digit, letter, letter:
// the window's check, wider than the grid's (grid.h says why).
bool IsLocator(std::string_view text);

// Forgives the Czech keyboard: the unshifted number row + ě š č ř ž ý á í é
// becomes 1 to 0, a to z become capitals; every other character stays.
// The result has the length of the input.
std::string NormalizeLocator(std::string_view text);

enum class SpellingAlphabet { Czech, International };

// The spelling-alphabet word of a capital letter in Windows-1250 bytes,
// " ? ? ? " for any other character.
std::string_view SpellLetter(char c, SpellingAlphabet alphabet);

// The longest distance LocatorDistance gives: half the circumference of the
// sphere, rounded.
inline constexpr std::int32_t kMaxDistanceKm = 20004;

// Whole kilometres between the centres of the two locators' subsquares.
// Gives 0 for identical texts, for a second text that is not six characters
// long, and for a first text that breaks the locator pattern. The second
// text's characters are not examined: callers pass a locator or a text whose
// length is not six.
std::int32_t LocatorDistance(std::string_view first, std::string_view second);

// The initial great-circle course from the centre of the first locator's
// subsquare to the centre of the second's, on the sphere and from the
// positions that LocatorDistance uses: whole degrees clockwise from true
// north, 0 to 359 (a course that rounds to 360 is 0). Empty for a text that is
// not a locator, for two names of one place (equal texts, a subsquare letter
// reaching into the next square, field letters 360 degrees apart) and for
// exactly opposite places, where every course is a great circle. No locator
// names a pole: the nearest centres lie 1/48 degree from one.
std::optional<std::int32_t> LocatorBearing(std::string_view first, std::string_view second);

// The angle at the centre of the earth between the centres of the two
// locators' subsquares, in degrees, 0 to 180: from the exact positions (in
// 1/48 degree, as LocatorBearing places them), in double precision, good to
// about 1e-13 degree (LocatorArcDegreesExtended is a thousand times finer).
// Unlike LocatorDistance it carries no radius and no rounding: contest rules
// state their own. The same both ways round. Empty for a text that is not a
// locator.
std::optional<double> LocatorArcDegrees(std::string_view first, std::string_view second);

// The radius of the sphere that LocatorDistance and LocatorBearing measure on.
inline constexpr double kSphereRadiusKm = 6367.6301182;

// A position on that sphere in radians, north and east positive.
struct SpherePoint {
  double latitude;
  double longitude;
};

// One degree in radians: degrees times kDegree are radians, radians divided
// by it degrees.
inline constexpr double kDegree = std::numbers::pi / 180;

// The course of a direction given by its parts towards east and north (any
// unit, the same for both): degrees clockwise from north, 0 up to but not
// including 360; 0 for no direction at all.
double CourseDegrees(double east, double north);

// The centre of a locator's subsquare exactly as LocatorDistance and
// LocatorBearing place it. Empty for a text that is not a locator. A latitude
// beyond a pole is kept as the locator names it (up to 170 degrees): the
// trigonometry places it over the pole.
std::optional<SpherePoint> LocatorCentre(std::string_view locator);

// The locator of the subsquare that holds a position given in degrees. The
// longitude counts modulo 360 degrees; a latitude of exactly 90 degrees
// belongs to the northernmost row. Empty for a latitude beyond -90 to 90 or
// a value that is not a number.
std::optional<std::string> LocatorAt(double latitudeDegrees, double longitudeDegrees);

}  // namespace zemlan
