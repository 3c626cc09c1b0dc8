// The contest's evaluation on the command line: `zemlan --cross LOG|FOLDER…
// [--rules iaru|pa] [--tolerance MIN] [--csv] [--ubn FOLDER] [--results
// FILE.html]`, and the operator's `zemlan --log MY.edi --cross LOG|FOLDER…`.
#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

class QCommandLineParser;

namespace zemlan {

// More logs than any contest has: a folder of them is a mistake.
inline constexpr std::size_t kMaxCrossLogs = 10000;
// Deeper folders than any archive of contests has: a walk keeps each level's
// path, so that depth costs memory with its square.
inline constexpr int kMaxCrossFolderDepth = 64;

struct CrossRequest {
  QStringList inputs;            // logs and folders of logs
  std::optional<QString> myLog;  // --log MY.edi: the operator's view of it
  std::optional<QString> rules;  // as --rules gave it, where given
  int toleranceMinutes = 10;
  bool csv = false;
  std::optional<QString> ubnFolder;
  std::optional<QString> resultsFile;
};

// The options --cross, --tolerance, --ubn and --results, described in Czech.
void AddCrossOptions(QCommandLineParser& parser);
// Whether the command line asks for an evaluation: any of the four is given.
bool AsksForCross(const QCommandLineParser& parser);
// The request the command line makes, or empty after the problem has been
// printed on standard error with the usage.
std::optional<CrossRequest> ReadCrossRequest(const QCommandLineParser& parser);

}  // namespace zemlan
