#include "locator.h"

#include "distance_precision.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace zemlan {

static_assert(LDBL_MANT_DIG == 64, "the distance needs the 80-bit extended format (64-bit significand)");

namespace {

unsigned char ByteValue(char c) { return static_cast<unsigned char>(c); }

// What the unshifted number row of the Czech keyboard types, in Windows-1250.
constexpr std::array<std::pair<unsigned char, char>, 10> kNumberRow{{
    {43, '1'},   // +
    {236, '2'},  // ě
    {154, '3'},  // š
    {232, '4'},  // č
    {248, '5'},  // ř
    {158, '6'},  // ž
    {253, '7'},  // ý
    {225, '8'},  // á
    {237, '9'},  // í
    {233, '0'},  // é
}};

char NormalizeChar(char c) {
  const unsigned char code = ByteValue(c);
  for (const auto& [typed, digit] : kNumberRow) {
    if (code == typed) return digit;
  }
  if (code >= 'a' && code <= 'z') return static_cast<char>(code - 32);
  return c;
}

// Windows-1250 bytes, as octal escapes (which end after three digits):
// \236 ž, \232 š, \355 í, \341 á.
constexpr std::array<std::string_view, 26> kCzechWords{
    "Adam",      "Bo\236ena",   "Cyril",     "David",     "Emil",   "Franti\232ek", "Gustav",  "Helena",   "Ivan",
    "Josef",     "Karel",       "Ludv\355k", "Marie",     "Neruda", "Otakar",       "Petr",    "Qv\355do", "Rudolf",
    "Svatopluk", "Tom\341\232", "Urban",     "V\341clav", "Wiliam", "Xaver",        "Ypsilon", "Zuzana"};

constexpr std::array<std::string_view, 26> kInternationalWords{
    "Alfa",   "Bravo", "Charlie", "Delta",  "Echo",     "Foxtrot", "Golf",   "Hotel",  "India",
    "Juliet", "Kilo",  "Lima",    "Mike",   "November", "Oscar",   "Papa",   "Quebec", "Romeo",
    "Sierra", "Tango", "Uniform", "Viktor", "Whisky",   "X-ray",   "Yankee", "Zulu"};

constexpr std::string_view kUnknownWord = " ? ? ? ";

bool MatchesPattern(std::string_view text) {
  return IsLetter(text[0]) && IsLetter(text[1]) && IsDigit(text[2]) && IsDigit(text[3]) && IsLetter(text[4]) &&
         IsLetter(text[5]);
}

// The value of the character at a position: code - 48 for the two digits,
// code - 65 for the four letters.
int Value(std::string_view locator, std::size_t position) {
  return ByteValue(locator[position]) - (position == 2 || position == 3 ? '0' : 'A');
}

// The centre of a subsquare in radians. Each value is formed in the
// precision of Real and rounded to double where it is complete.
struct Centre {
  double longitude;
  double latitude;
};

template <typename Real>
Centre CentreOf(std::string_view locator) {
  const Real kDegreeToRadian = static_cast<Real>(0.017453293L);
  const Real p1 = Value(locator, 0);
  const Real p2 = Value(locator, 1);
  const Real p3 = Value(locator, 2);
  const Real p4 = Value(locator, 3);
  const Real p5 = Value(locator, 4);
  const Real p6 = Value(locator, 5);
  Real longitude = 20 * p1;
  longitude -= 180;
  longitude += 2 * p3;
  longitude += p5 / 12;
  longitude += Real{1} / 24;
  longitude *= kDegreeToRadian;
  Real latitude = 10 * p2;
  latitude -= 90;
  latitude += p4;
  latitude += p6 / 24;
  latitude += Real{1} / 48;
  latitude *= kDegreeToRadian;
  return {static_cast<double>(longitude), static_cast<double>(latitude)};
}

// The sphere's radius as the extended computation reads it; the header's
// double is the same number.
constexpr long double kRadiusKmExtended = 6367.6301182L;
static_assert(static_cast<double>(kRadiusKmExtended) == kSphereRadiusKm);

// The unrounded distance in kilometres, or the whole result where the
// arccosine has no value (M = ±1 and beyond).
template <typename Real>
struct RawDistance {
  Real km;
  std::optional<std::int32_t> degenerate;
  double m;
};

template <typename Real>
RawDistance<Real> Unrounded(std::string_view first, std::string_view second) {
  const Centre a = CentreOf<Real>(first);
  const Centre b = CentreOf<Real>(second);
  const double deltaLongitude =
      static_cast<double>(std::fabs(static_cast<Real>(b.longitude) - static_cast<Real>(a.longitude)));
  const Real phi1 = a.latitude;
  const Real phi2 = b.latitude;
  const double m = static_cast<double>(std::cos(static_cast<Real>(deltaLongitude)) * (std::cos(phi1) * std::cos(phi2)) +
                                       std::sin(phi1) * std::sin(phi2));
  // The arccosine below has no value at M = ±1; the neighbouring pairs give 0 and the maximum.
  if (m >= 1) return {0, 0, m};
  if (m <= -1) return {0, kMaxDistanceKm, m};

  const Real kHalfPi = static_cast<Real>(1.5707963267948966192313216916397514L);
  const Real kRadiusKm = static_cast<Real>(kRadiusKmExtended);
  const Real mm = static_cast<Real>(m);
  const Real theta = kHalfPi - std::atan(mm / std::sqrt(1 - mm * mm));
  return {theta * kRadiusKm, std::nullopt, m};
}

// Whether a text pair is measured at all.
bool Measurable(std::string_view first, std::string_view second) {
  return first != second && second.size() == kLocatorLength && first.size() >= kLocatorLength && MatchesPattern(first);
}

template <typename Real>
std::int32_t Distance(std::string_view first, std::string_view second) {
  if (!Measurable(first, second)) return 0;
  const RawDistance<Real> raw = Unrounded<Real>(first, second);
  if (raw.degenerate) return *raw.degenerate;
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return static_cast<std::int32_t>(std::nearbyint(raw.km));
}

// A subsquare centre counted exactly, in 1/48 degree, and brought onto the
// globe: a latitude beyond a pole lies over it, half way round, and
// longitudes count modulo 360 degrees. Two names of one place give one point.
struct GridPoint {
  int longitude;  // 0 to 360 degrees
  int latitude;   // -90 to 90 degrees
  bool operator==(const GridPoint&) const = default;
};

constexpr int kGridPerDegree = 48;
constexpr int kQuarterTurn = 90 * kGridPerDegree;
constexpr int kHalfTurn = 180 * kGridPerDegree;
constexpr int kFullTurn = 360 * kGridPerDegree;

int WrappedLongitude(int longitude) { return (longitude % kFullTurn + kFullTurn) % kFullTurn; }

// The formulas of CentreOf, multiplied by 48.
GridPoint GridCentre(std::string_view locator) {
  int longitude = 960 * Value(locator, 0) - kHalfTurn + 96 * Value(locator, 2) + 4 * Value(locator, 4) + 2;
  int latitude = 480 * Value(locator, 1) - kQuarterTurn + 48 * Value(locator, 3) + 2 * Value(locator, 5) + 1;
  if (latitude > kQuarterTurn) {
    latitude = kHalfTurn - latitude;
    longitude += kHalfTurn;
  }
  return {WrappedLongitude(longitude), latitude};
}

bool Opposite(GridPoint a, GridPoint b) {
  return a.latitude == -b.latitude && WrappedLongitude(a.longitude - b.longitude) == kHalfTurn;
}

}  // namespace

double CourseDegrees(double east, double north) {
  double degrees = std::atan2(east, north) * 180 / std::numbers::pi;
  if (degrees < 0) degrees += 360;
  return degrees < 360 ? degrees : 0;
}

namespace {

// The initial course in whole degrees, 0 to 359. Both components carry the
// factor cos(latitude) of the start: beyond a pole, where that is negative,
// the meridian's northward direction points south and east points west.
std::int32_t InitialCourse(Centre from, Centre to) {
  const double deltaLongitude = to.longitude - from.longitude;
  const double cosFrom = std::cos(from.latitude);
  const double east = cosFrom * std::sin(deltaLongitude) * std::cos(to.latitude);
  const double north = cosFrom * (cosFrom * std::sin(to.latitude) -
                                  std::sin(from.latitude) * std::cos(to.latitude) * std::cos(deltaLongitude));
  return static_cast<std::int32_t>(std::lround(CourseDegrees(east, north)) % 360);
}

// A grid position in radians, with the value of pi in the precision of Real.
template <typename Real>
Real GridRadians(int grid) {
  return static_cast<Real>(grid) * std::numbers::pi_v<Real> / (180 * kGridPerDegree);
}

// Vincenty's form of the central angle: atan2 keeps its precision for
// neighbouring and for nearly opposite places, where an arccosine loses half
// of its digits.
template <typename Real>
Real CentralAngle(GridPoint a, GridPoint b) {
  const Real phi1 = GridRadians<Real>(a.latitude);
  const Real phi2 = GridRadians<Real>(b.latitude);
  const Real deltaLongitude = GridRadians<Real>(b.longitude - a.longitude);
  const Real east = std::cos(phi2) * std::sin(deltaLongitude);
  const Real north = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(deltaLongitude);
  const Real up = std::sin(phi1) * std::sin(phi2) + std::cos(phi1) * std::cos(phi2) * std::cos(deltaLongitude);
  return std::atan2(std::hypot(east, north), up);
}

template <typename Real>
std::optional<Real> ArcDegrees(std::string_view first, std::string_view second) {
  if (!IsLocator(first) || !IsLocator(second)) return std::nullopt;
  // One order for both ways round, so that a pair never scores by its order.
  if (second < first) std::swap(first, second);
  return CentralAngle<Real>(GridCentre(first), GridCentre(second)) * 180 / std::numbers::pi_v<Real>;
}

}  // namespace

bool IsLetter(char c) { return ByteValue(c) >= 'A' && ByteValue(c) <= 'Z'; }

bool IsDigit(char c) { return ByteValue(c) >= '0' && ByteValue(c) <= '9'; }

bool IsLocator(std::string_view text) { return text.size() == kLocatorLength && MatchesPattern(text); }

std::string NormalizeLocator(std::string_view text) {
  std::string normalized(text);
  for (char& c : normalized) c = NormalizeChar(c);
  return normalized;
}

std::string_view SpellLetter(char c, SpellingAlphabet alphabet) {
  if (!IsLetter(c)) return kUnknownWord;
  const auto& words = alphabet == SpellingAlphabet::Czech ? kCzechWords : kInternationalWords;
  return words[ByteValue(c) - 'A'];
}

// Double precision gives the extended result except near a half kilometre,
// and where M comes close to ±1; there the extended computation decides.
//
// Why the margins suffice: the centres are the same doubles in both
// precisions (to an ulp, about 1e-16 rad), and the double M lies within a few
// ulps, about 3e-15, of the extended one. The angle is acos(M), whose slope
// is 1 / sin(theta); with |M| <= 1 - 1e-9, sin(theta) >= sqrt(2e-9), about
// 4.5e-5, so the angle differs by at most about 7e-11 rad: 0.4 mm on this
// sphere, more than 2,000 times inside the 1 m window around each half
// kilometre. Only a result within that window can round differently.
std::int32_t LocatorDistance(std::string_view first, std::string_view second) {
  if (!Measurable(first, second)) return 0;
  const RawDistance<double> raw = Unrounded<double>(first, second);
  constexpr double kHalfKmMargin = 1e-3;  // kilometres
  constexpr double kNearOne = 1e-9;
  const bool nearHalf = std::fabs(raw.km - std::floor(raw.km) - 0.5) < kHalfKmMargin;
  if (raw.degenerate || nearHalf || std::fabs(raw.m) > 1 - kNearOne) return Distance<long double>(first, second);
  return static_cast<std::int32_t>(std::nearbyint(raw.km));
}

std::optional<std::int32_t> LocatorBearing(std::string_view first, std::string_view second) {
  if (!IsLocator(first) || !IsLocator(second)) return std::nullopt;
  const GridPoint from = GridCentre(first);
  const GridPoint to = GridCentre(second);
  if (from == to || Opposite(from, to)) return std::nullopt;
  return InitialCourse(CentreOf<double>(first), CentreOf<double>(second));
}

std::optional<double> LocatorArcDegrees(std::string_view first, std::string_view second) {
  return ArcDegrees<double>(first, second);
}

std::optional<long double> LocatorArcDegreesExtended(std::string_view first, std::string_view second) {
  return ArcDegrees<long double>(first, second);
}

std::optional<SpherePoint> LocatorCentre(std::string_view locator) {
  if (!IsLocator(locator)) return std::nullopt;
  const Centre centre = CentreOf<double>(locator);
  return SpherePoint{centre.latitude, centre.longitude};
}

std::optional<std::string> LocatorAt(double latitudeDegrees, double longitudeDegrees) {
  if (!(latitudeDegrees >= -90 && latitudeDegrees <= 90) || !std::isfinite(longitudeDegrees)) return std::nullopt;
  // Counted in whole subsquares from the south-west corner of field AA: 24 to
  // a degree of latitude, 12 to a degree of longitude.
  const double east = std::fmod(longitudeDegrees + 180, 360);
  const int column = std::min(static_cast<int>(std::floor((east < 0 ? east + 360 : east) * 12)), 360 * 12 - 1);
  const int row = std::min(static_cast<int>(std::floor((latitudeDegrees + 90) * 24)), 180 * 24 - 1);
  std::string locator(kLocatorLength, ' ');
  locator[0] = static_cast<char>('A' + column / 240);
  locator[1] = static_cast<char>('A' + row / 240);
  locator[2] = static_cast<char>('0' + column % 240 / 24);
  locator[3] = static_cast<char>('0' + row % 240 / 24);
  locator[4] = static_cast<char>('A' + column % 24);
  locator[5] = static_cast<char>('A' + row % 24);
  return locator;
}

std::int32_t LocatorDistanceExtended(std::string_view first, std::string_view second) {
  return Distance<long double>(first, second);
}

std::int32_t LocatorDistanceDouble(std::string_view first, std::string_view second) {
  return Distance<double>(first, second);
}

}  // namespace zemlan
