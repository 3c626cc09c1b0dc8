/*
 * Builds display strings from a finished Profile, leaving it unchanged and keeping no state
 * between calls. Fixed does the formatting underneath: the sentences go through Decimal, which
 * rounds and adds the comma and sign, while the CSV rows call Fixed directly with a point.
 * ProfileLines assembles the report and calls VerdictLine and MissingTilesLine for their parts of
 * it. ProfileLines and an undecided VerdictLine read the first sample, so the profile must hold at
 * least one; ProfileCsv accepts none and returns the header alone. SkippedLines works apart from
 * the profile, on problem texts.
 */
#include "profile_text.h"

#include "czech_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace zemlan::terrain {
namespace {

// The buffer size bounds the output: snprintf cuts a text past 63 characters instead of
// overrunning.
std::string Fixed(double value, int decimals, char point) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string result(text);
  for (char& c : result) {
    if (c == '.') c = point;
  }
  return result;
}

std::string Metres(double value) { return Decimal(value, 0) + " m"; }

// A number as it was given, to at most three places: "1296", "1296,5".
std::string AsGiven(double value) {
  // Asking for three places guarantees a comma, which stops the zero loop: "1000,000" shrinks to
  // "1000," and then "1000", keeping the zeros of the whole part.
  std::string text = Decimal(value, 3);
  while (text.back() == '0') text.pop_back();
  if (text.back() == ',') text.pop_back();
  return text;
}

std::string Degrees(const std::optional<double>& value) { return value ? Decimal(*value, 2) + "°" : "neznámá"; }

std::string GroundAt(const std::optional<double>& ground) { return ground ? Metres(*ground) + " n. m." : "neznámý"; }

// An unknown value gives an empty string, so the CSV columns after it keep their positions.
std::string Optional(const std::optional<double>& value, int decimals) {
  return value ? Fixed(*value, decimals, '.') : std::string();
}

}  // namespace

std::string Decimal(double value, int decimals) {
  // Rounding comes first so that the sign follows what is shown: -0.004 at two places becomes a
  // negative zero, which is not below 0, and prints "0,00" with no minus.
  const double rounded = std::round(value * std::pow(10, decimals)) / std::pow(10, decimals);
  const std::string digits = Fixed(std::fabs(rounded), decimals, ',');
  return rounded < 0 ? "−" + digits : digits;
}

std::string VerdictWords(Verdict verdict) {
  switch (verdict) {
    case Verdict::Clear:
      return "trasa je volná";
    case Verdict::Grazing:
      return "trasa je na hraně";
    case Verdict::Blocked:
      return "trasa je zakrytá";
    case Verdict::Unknown:
      return "trasu nelze posoudit";
  }
  return {};
}

std::string VerdictLine(const Profile& profile, const EndNames& names) {
  std::string words = VerdictWords(profile.verdict);
  // Without a line of sight at the first sample the answer ends here, before `worst` is looked at.
  if (profile.verdict == Verdict::Unknown && !profile.samples.front().lineOfSight)
    return words + ": u konce trasy chybí výška terénu";
  if (profile.verdict == Verdict::Unknown) words += ": úseky trasy jsou bez výškových dat";
  if (!profile.worst) return words;
  const Obstacle& worst = *profile.worst;
  const std::string where = "ve " + Decimal(worst.km, 1) + " km od " + names.own;
  if (profile.verdict == Verdict::Blocked) {
    const std::string ground = words + ": " + where + " terén " + Metres(worst.ground) + " n. m. ";
    // Ground above the line by less than half a metre stands in it, not "by 0 m".
    if (worst.aboveLine < 0.5) return ground + "se dotýká přímé viditelnosti";
    return ground + "převyšuje přímou viditelnost o " + Metres(worst.aboveLine);
  }
  // aboveLine is positive for ground above the line, so the clearance is its negation: -12.3 reads
  // "12 m".
  const std::string clearance = "nejmenší odstup přímé viditelnosti od terénu " + Metres(-worst.aboveLine) + " " +
                                where + " (" + Decimal(worst.fresnelPercent, 0) + " % 1. Fresnelovy zóny)";
  // An undecided path that still has a worst point reports its clearance, worded as holding only
  // where there are data.
  return words + (profile.verdict == Verdict::Unknown ? "; kde data jsou, je " : ": ") + clearance;
}

std::vector<std::string> ProfileLines(const Profile& profile, const ProfileRequest& request, const EndNames& names,
                                      std::size_t mostTiles) {
  std::vector<std::string> lines{names.own + " – " + names.other + ": " + Decimal(profile.distanceKm, 1) + " km, " +
                                     AsGiven(request.frequencyMHz) + " MHz, k = " + Decimal(request.k, 2) +
                                     ", antény " + Decimal(request.ownAntennaMetres, 1) + " m a " +
                                     Decimal(request.otherAntennaMetres, 1) + " m nad zemí",
                                 "terén: " + names.own + " " + GroundAt(profile.samples.front().ground) + ", " +
                                     names.other + " " + GroundAt(profile.samples.back().ground),
                                 VerdictLine(profile, names),
                                 "elevace antén: " + names.own + " " + Degrees(profile.ownElevation) + ", " +
                                     names.other + " " + Degrees(profile.otherElevation),
                                 "horizont: " + names.own + " " + Degrees(profile.ownHorizon) + ", " + names.other +
                                     " " + Degrees(profile.otherHorizon)};
  // The two lines from here on are conditional, so the result has five to seven lines.
  if (const std::string missing = MissingTilesLine(profile, mostTiles); !missing.empty()) lines.push_back(missing);
  if (profile.unknownSamples > 0) {
    lines.push_back("bez výšky terénu: " + std::to_string(profile.unknownSamples) + " z " +
                    std::to_string(profile.samples.size()) + " bodů profilu");
  }
  return lines;
}

std::string MissingTilesLine(const Profile& profile, std::size_t mostTiles) {
  if (profile.missingTiles.empty()) return {};
  std::string line = "chybí výšková data: ";
  // Capping at the list's size lets the SIZE_MAX default name every tile. With 5 missing and
  // mostTiles 2, two are named and the ending counts 3.
  const std::size_t named = std::min(mostTiles, profile.missingTiles.size());
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) line += ", ";
    line += profile.missingTiles[i];
  }
  if (named < profile.missingTiles.size())
    line += " … a dalších " + std::to_string(profile.missingTiles.size() - named);
  return line;
}

std::vector<std::string> SkippedLines(const std::vector<std::string>& problems, std::size_t most) {
  std::vector<std::string> lines;
  const std::size_t named = std::min(most, problems.size());
  for (std::size_t i = 0; i < named; ++i) lines.push_back("přeskočeno: " + problems[i]);
  // `named` is at most the size, so this unsigned subtraction cannot wrap.
  if (const std::size_t more = problems.size() - named; more > 0) {
    // One count picks both verb and noun so that they agree, and the forms carry the spaces around
    // the number: 3 gives "přeskočeny další 3 soubory".
    lines.push_back(std::string(CzechPlural(more, "přeskočen další ", "přeskočeny další ", "přeskočeno dalších ")) +
                    CzechNumber(static_cast<std::int64_t>(more)) +
                    std::string(CzechPlural(more, " soubor", " soubory", " souborů")));
  }
  return lines;
}

std::string ProfileCsv(const Profile& profile) {
  std::string csv = "km;lat;lon;ground;bulge;los;fresnel;clearance\n";
  // 64 bytes a row is only an estimate to save reallocations; the string still grows if rows are
  // longer.
  csv.reserve(csv.size() + profile.samples.size() * 64);
  for (const ProfileSample& sample : profile.samples) {
    // The order of the fields must match the header row above.
    csv += Fixed(sample.km, 4, '.') + ';' + Fixed(sample.latitude, 6, '.') + ';' + Fixed(sample.longitude, 6, '.') +
           ';' + Optional(sample.ground, 2) + ';' + Fixed(sample.bulge, 2, '.') + ';' +
           Optional(sample.lineOfSight, 2) + ';' + Fixed(sample.fresnel, 2, '.') + ';' + Optional(sample.clearance, 2) +
           '\n';
  }
  return csv;
}

}  // namespace zemlan::terrain
