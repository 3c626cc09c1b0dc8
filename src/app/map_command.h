// The map on the command line: `zemlan --map JO70GQ JN89PR --output mapa.pdf
// [--radius KM]` writes the picture without a window or a display.
#pragma once

#include <QString>

#include <optional>
#include <string>

class QCommandLineParser;

namespace zemlan {

struct MapRequest {
  std::string own;
  std::string other;
  QString output;
  std::optional<double> radiusKm;  // empty: one that shows both stations
};

// The options --map, --output and --radius, described in Czech.
void AddMapOptions(QCommandLineParser& parser);
// Whether the command line asks for a map: any of the three options is given.
bool AsksForMap(const QCommandLineParser& parser);
// The request the command line makes, or empty after the problem has been
// printed on standard error.
std::optional<MapRequest> ReadMapRequest(const QCommandLineParser& parser);
// Draws the map offscreen and writes it: 0, or 2 after a Czech message on
// standard error.
int WriteMap(int argc, char** argv, const MapRequest& request);

}  // namespace zemlan
