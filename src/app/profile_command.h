// The terrain profile on the command line: `zemlan --profile LOC1 LOC2
// [--dem FOLDER] [--heights H1,H2] [--freq MHZ] [--k K] [--output FILE]`
// prints the verdict and writes the picture or the samples, without a window
// or a display.
#pragma once

#include "profile.h"

#include <QString>

#include <optional>
#include <string>

class QCommandLineParser;

namespace zemlan {

struct ProfileCommand {
  std::string own;  // the names of the two places
  std::string other;
  terrain::ProfileRequest request;
  std::optional<QString> folder;  // of the elevation data; empty: none chosen
  std::optional<QString> output;
};

// The options --profile, --dem, --heights, --freq and --k, in Czech (--output
// is the map's too).
void AddProfileOptions(QCommandLineParser& parser);
// Whether the command line asks for a profile: --profile or one of its own options.
bool AsksForProfile(const QCommandLineParser& parser);
// The command's request, or empty after the problem has been printed on
// standard error. Without --dem the folder stored by the window "Profil".
std::optional<ProfileCommand> ReadProfileCommand(const QCommandLineParser& parser);
// Prints the profile's verdict and writes its file: 0 where every sample had
// data, 1 where some had none (the missing tiles named), 2 where the data's
// folder cannot be read or the file cannot be written.
int RunProfileCommand(int argc, char** argv, const ProfileCommand& command);

}  // namespace zemlan
