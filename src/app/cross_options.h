// The contest's evaluation on the command line: `zemlan --cross LOG|FOLDER…
// [--rules iaru|pa] [--tolerance MIN] [--csv] [--ubn FOLDER] [--results
// FILE.html]`, and the operator's `zemlan --log MY.edi --cross LOG|FOLDER…`.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

namespace zemlan {

struct CrossRequest {
  QStringList inputs;            // logs and folders of logs
  std::optional<QString> myLog;  // --log MY.edi: the operator's view of it
  QString rules;                 // as --rules gave it; empty where not given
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
