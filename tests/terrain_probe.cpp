// The heights that a folder of elevation tiles gives, for the tests that
// compare them with GDAL's own tools: reads "latitude longitude" lines and
// prints the height in metres, "void" or "none" for each; then the files
// passed over, each on a line of its own starting with "skipped: ".
#include "elevation_folder.h"

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: terrain_probe FOLDER < places\n";
    return 2;
  }
  zemlan::terrain::ElevationFolder folder(argv[1]);
  double latitude = 0;
  double longitude = 0;
  while (std::cin >> latitude >> longitude) {
    const auto height = folder.At(latitude, longitude);
    switch (height.coverage) {
      case zemlan::terrain::HeightSource::Coverage::Covered:
        std::printf("%.4f\n", height.metres);
        break;
      case zemlan::terrain::HeightSource::Coverage::Void:
        std::printf("void\n");
        break;
      case zemlan::terrain::HeightSource::Coverage::NoTile:
        std::printf("none\n");
        break;
    }
  }
  for (const std::string& problem : folder.Problems()) std::printf("skipped: %s\n", problem.c_str());
  return 0;
}
