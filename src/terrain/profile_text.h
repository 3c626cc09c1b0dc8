// The profile in words, in Czech (UTF-8), for the window and the command
// line alike; and as CSV, one line per sample.
#pragma once

#include "profile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zemlan::terrain {

// What the two ends are called in the words, such as their locators.
struct EndNames {
  std::string own;
  std::string other;
};

// A number with a decimal comma and `decimals` places, negative ones with a
// minus sign (U+2212): "−0,52".
std::string Decimal(double value, int decimals);

// The verdict alone: "trasa je volná", "trasa je na hraně", "trasa je
// zakrytá" or, without the ends' heights, "trasu nelze posoudit".
std::string VerdictWords(Verdict verdict);

// The verdict with where it is decided: for a blocked path where the ground
// stands highest above the line of sight, its height and by how much, in km
// from the own station.
std::string VerdictLine(const Profile& profile, const EndNames& names);

// The whole answer: the path, the ground at each end, the verdict, the
// elevation and horizon angles, and what data are missing, a line each; at
// most `mostTiles` missing tiles are named.
std::vector<std::string> ProfileLines(const Profile& profile, const ProfileRequest& request, const EndNames& names,
                                      std::size_t mostTiles = SIZE_MAX);

// "chybí výšková data: N49E007.hgt, N50E007.hgt", the first `mostTiles` of
// them named and the others counted ("… a dalších 12"); empty where no tile
// is missing.
std::string MissingTilesLine(const Profile& profile, std::size_t mostTiles = SIZE_MAX);

// What the folder of tiles passed over, a line each ("přeskočeno: „a.hgt“
// není výškový model …"), the first `most` named and the others counted:
// "přeskočeno dalších 9 997 souborů".
std::vector<std::string> SkippedLines(const std::vector<std::string>& problems, std::size_t most = SIZE_MAX);

// km;lat;lon;ground;bulge;los;fresnel;clearance with a line per sample, in
// metres and degrees with decimal points; unknown values empty.
std::string ProfileCsv(const Profile& profile);

}  // namespace zemlan::terrain
