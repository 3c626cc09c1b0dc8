// The map on the command line: `zemlan --map JO70GQ JN89PR --output mapa.pdf
// [--radius KM]` writes the picture without a window or a display, and so
// does `zemlan --log DENÍK… --map mapa.png` with the logs over the map.
#pragma once

#include "log_command.h"

#include <QString>
#include <QStringList>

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
// In a log's command `--map OUT` names the picture: the arguments with it
// written as `--map --output OUT`, as the parser reads it.
QStringList WithLogMapOutput(const QStringList& arguments);
// With --log: the map of the logs where one is asked for, into `map`; false
// after the problem has been printed on standard error.
bool ReadLogMap(const QCommandLineParser& parser, std::optional<LogMap>& map);
// Before the QGuiApplication of a picture: nothing is shown, the picture is
// drawn the same with or without a display, and the offscreen platform's
// remarks about the session are no concern here.
void DrawWithoutDisplay();
// Draws the map offscreen and writes it: 0, or 2 after a Czech message on
// standard error.
int WriteMap(int argc, char** argv, const MapRequest& request);

}  // namespace zemlan
