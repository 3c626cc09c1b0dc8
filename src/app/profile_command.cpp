/*
 * Reads the command for a terrain profile between two places, builds the profile from a folder of
 * elevation data, saves it where asked and prints it as text. ReadProfileCommand checks the
 * places, the numbers and the output name before any elevation data is opened, and stops at the
 * first problem with a complaint. RunProfileCommand takes the finished command and turns the
 * outcome into the exit status. A folder that is not known is no error while reading; it is told
 * only when the command runs.
 */
#include "profile_command.h"

#include "command_text.h"
#include "czech_reason.h"
#include "elevation_folder.h"
#include "exit_status.h"
#include "file_path.h"
#include "ini_file.h"
#include "map_command.h"
#include "profile_export.h"
#include "profile_input.h"
#include "profile_text.h"
#include "qt_platform.h"
#include "report_output.h"
#include "settings_table.h"
#include "window_settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

namespace zemlan {
namespace {

// Of the files a folder of tiles passed over, this many are named; the
// others are counted, so that a folder of thousands of other files is told in
// a screenful.
constexpr std::size_t kSkippedNamed = 20;

const QString kProfile = QStringLiteral("profile");
const QString kDem = QStringLiteral("dem");
const QString kHeights = QStringLiteral("heights");
const QString kFrequency = QStringLiteral("freq");
const QString kK = QStringLiteral("k");
// Queried here but not added by AddProfileOptions: the parser also needs AddMapOptions, which
// registers --output for both commands.
const QString kOutput = QStringLiteral("output");

// A message of the profile's files, which stands as a sentence in the
// window, after "zemlan: ".
QString AfterProgramName(QString problem) {
  // An empty message has no first character to change, hence the test.
  if (!problem.isEmpty()) problem[0] = problem[0].toLower();
  return problem;
}

// A number option (a fraction such as 4/3 too) within its bounds into
// `value`; false after a complaint.
bool ReadBounded(const QCommandLineParser& parser, const QString& option, double low, double high, double& value,
                 const QString& what) {
  // An option not given leaves `value` as the request was made with, which is how the defaults
  // survive.
  if (!parser.isSet(option)) return true;
  const std::optional<double> number = profile::ReadFactor(parser.value(option));
  // Both bounds are allowed, and the negated form refuses a NaN as well. For --k the bounds are
  // 0.1 and 100, so 4/3, about 1.33, passes.
  if (!number || !(*number >= low && *number <= high)) {
    Complain(QStringLiteral("„%1“ není %2.").arg(parser.value(option), what));
    return false;
  }
  value = *number;
  return true;
}

bool ReadHeightsOption(const QCommandLineParser& parser, terrain::ProfileRequest& request) {
  if (!parser.isSet(kHeights)) return true;
  const auto heights = profile::ReadHeights(parser.value(kHeights));
  // Both heights are checked before either is stored, so a refused pair leaves the request
  // unchanged. Zero and 10000 are allowed. The text 10,25 means 10 and 25 m, while 10,5;25 means
  // 10.5 and 25 m.
  if (!heights || !(heights->first >= 0 && heights->first <= 10000) ||
      !(heights->second >= 0 && heights->second <= 10000)) {
    Complain(QStringLiteral("„%1“ nejsou dvě výšky antén od 0 do 10000 m: zadej například --heights 10,25 "
                            "nebo --heights 10,5;25.")
                 .arg(parser.value(kHeights)));
    return false;
  }
  request.ownAntennaMetres = heights->first;
  request.otherAntennaMetres = heights->second;
  return true;
}

// The folder the command names, else the one the window stored; the
// settings file is only read.
std::optional<QString> DataFolder(const QCommandLineParser& parser) {
  if (parser.isSet(kDem)) return parser.value(kDem);
  // Set before the settings file is looked up, as main does for the window. The call is static and
  // needs no application object.
  QCoreApplication::setApplicationName(QStringLiteral("ZEMLAN"));
  const IniFile ini(QtPlatform().SettingsFile());
  const QString stored = ReadText(ini, settings::kProfileFolder);
  // An empty stored text counts as no folder chosen, which RunProfileCommand then tells the user.
  if (stored.isEmpty()) return std::nullopt;
  return stored;
}

}  // namespace

void AddProfileOptions(QCommandLineParser& parser) {
  // A flag without a value, so both locators stay positional arguments.
  parser.addOption({kProfile, QStringLiteral("Profil terénu mezi LOKÁTOREM1 a LOKÁTOREM2 (i 8 nebo 10 znaků, "
                                             "například JO70GQ35kx): vypíše, zda je trasa volná, na hraně, nebo "
                                             "zakrytá, a s --output uloží obrázek nebo body profilu (CSV). "
                                             "Skončí se stavem 0 (výšková data po celé trase), 1 (někde chybí) "
                                             "nebo 2 (chybné zadání).")});
  parser.addOption({kDem,
                    QStringLiteral("Složka výškových dat: dlaždice SRTM .hgt nebo GeoTIFF (bez ní ta, kterou "
                                   "zvolilo okno Profil)."),
                    QStringLiteral("SLOŽKA")});
  parser.addOption({kHeights,
                    QStringLiteral("Výšky antén nad zemí v m u obou stanic (výchozí 10,10; s desetinnou čárkou "
                                   "odděl středníkem: 10,5;20)."),
                    QStringLiteral("V1,V2")});
  parser.addOption({kFrequency, QStringLiteral("Kmitočet v MHz (výchozí 144)."), QStringLiteral("MHZ")});
  parser.addOption({kK, QStringLiteral("Činitel efektivního poloměru Země k, číslo nebo zlomek (výchozí 4/3)."),
                    QStringLiteral("K")});
}

// --output is left out because the map uses it too. Any other option here is enough, so --dem
// without --profile is answered with the usage message rather than ignored.
bool AsksForProfile(const QCommandLineParser& parser) {
  return parser.isSet(kProfile) || parser.isSet(kDem) || parser.isSet(kHeights) || parser.isSet(kFrequency) ||
         parser.isSet(kK);
}

std::optional<ProfileCommand> ReadProfileCommand(const QCommandLineParser& parser) {
  const QStringList locators = parser.positionalArguments();
  if (!parser.isSet(kProfile) || locators.size() != 2) {
    Complain(
        QStringLiteral("profil se zadává jako: zemlan --profile LOKÁTOR1 LOKÁTOR2 [--dem SLOŽKA] "
                       "[--heights V1,V2] [--freq MHZ] [--k K] [--output SOUBOR.png|svg|pdf|csv]"));
    return std::nullopt;
  }
  const std::optional<profile::NamedPlace> own = profile::ReadPlace(locators[0]);
  const std::optional<profile::NamedPlace> other = profile::ReadPlace(locators[1]);
  if (!own || !other) {
    // One place is named at a time: the first if it is wrong, even where both are, otherwise the
    // second.
    Complain(profile::NotAPlaceMessage(own ? locators[1] : locators[0]));
    return std::nullopt;
  }
  // Only the two places are set in the request; antennas, frequency and k keep their defaults
  // until an option replaces them.
  ProfileCommand command{own->name, other->name, {own->place, other->place}, std::nullopt, std::nullopt};
  // The chain stops at the first option refused, so a command with several bad numbers gets one
  // complaint.
  if (!ReadHeightsOption(parser, command.request) ||
      !ReadBounded(parser, kFrequency, 1, 1e6, command.request.frequencyMHz,
                   QStringLiteral("kmitočet od 1 do 1000000 MHz")) ||
      !ReadBounded(parser, kK, 0.1, 100, command.request.k, QStringLiteral("činitel k od 0,1 do 100"))) {
    return std::nullopt;
  }
  // Judges the request as a whole, once each number is within its own bounds.
  if (const std::optional<std::string> problem = terrain::RequestProblem(command.request)) {
    Complain(QString::fromStdString(*problem));
    return std::nullopt;
  }
  if (parser.isSet(kOutput)) {
    // Checked now so that a name that cannot be used is refused before the elevation data is read.
    if (const std::optional<QString> problem = profile::ProfileFileProblem(parser.value(kOutput), true)) {
      Complain(AfterProgramName(*problem));
      return std::nullopt;
    }
    command.output = parser.value(kOutput);
  }
  // Comes last, so a command refused above never opens the settings file.
  command.folder = DataFolder(parser);
  return command;
}

int RunProfileCommand(int argc, char** argv, const ProfileCommand& command) {
  if (!command.folder) {
    Complain(QStringLiteral("není zvolena složka výškových dat: zadej --dem SLOŽKA, nebo ji zvol v okně Profil."));
    return kExitCannotRun;
  }
  terrain::ElevationFolder folder(FilePath(*command.folder));
  if (!folder.Readable()) {
    Complain(QStringLiteral("složku výškových dat „%1“ nelze číst: %2.")
                 .arg(*command.folder, QString::fromStdString(CzechReason(folder.ReadError()))));
    return kExitCannotRun;
  }
  // Ends the run before a profile is made; here every problem is printed, without the limit of
  // kSkippedNamed.
  if (folder.GdalMissing()) {
    for (const std::string& problem : folder.Problems()) Complain(QString::fromStdString(problem));
    return kExitCannotRun;
  }
  // Must run before the problems are collected below, since reading the tiles can add to them.
  // Gaps in the data do not stop it; they show in the exit status.
  const terrain::Profile profile = terrain::MakeProfile(command.request, folder);
  // Tiles found changed while the profile was read are told with the others.
  for (const std::string& line : terrain::SkippedLines(folder.Problems(), kSkippedNamed))
    Complain(QString::fromStdString(line));
  const terrain::EndNames names{command.own, command.other};
  // An application object is made only for a file; the text answer alone does without one. The
  // offscreen platform has to be chosen before that object exists.
  if (command.output) {
    DrawWithoutDisplay();
    const QGuiApplication app(argc, argv);
    // A failed save ends the command here, so no text answer is printed.
    if (const std::optional<QString> problem = profile::SaveProfile(*command.output, profile, names)) {
      Complain(AfterProgramName(*problem));
      return kExitCannotRun;
    }
  }
  std::string answer;
  for (const std::string& line : terrain::ProfileLines(profile, command.request, names)) answer += line + '\n';
  // A failed print gives status 2 even when the file has been saved; the file stays.
  if (PrintAnswer(answer, QStringLiteral("profil")) != kExitSuccess) return kExitCannotRun;
  // Status 1 means the answer was printed but elevation data is missing somewhere along the path.
  return profile.Complete() ? kExitSuccess : kExitFailure;
}

}  // namespace zemlan
