/*
 * Turns the antenna for the command line and answers with an exit status. TurnAntenna reads the
 * course, the waiting time and the rotator in that order, and a reader that finds a problem prints
 * it and hands back nothing, so a wrong argument ends the command before the rotator is addressed.
 * Turning then starts the turn and runs its own event loop, where the signals of the turn and of
 * the link, and the termination signals, lead to End. End sets the loop's exit status, which Run
 * returns as the command's.
 */
#include "turn_command.h"

#include "azimuth_range.h"
#include "command_text.h"
#include "exit_status.h"
#include "pair_answer.h"
#include "qt_platform.h"
#include "rotator_link.h"
#include "rotator_turn.h"
#include "stored_rotator.h"
#include "termination_signals.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>

#include <unistd.h>
#include <cmath>
#include <cstdio>

namespace zemlan {
namespace {

const QString kTurn = QStringLiteral("turn");
const QString kRotator = QStringLiteral("rotator");
const QString kWait = QStringLiteral("wait");

// The course of a pair of locators, or a course in degrees from 0 to 360.
std::optional<double> ReadCourse(const QStringList& arguments) {
  if (arguments.size() == 2) {
    const PairAnswer answer = AnswerPair(arguments[0], arguments[1], PairOptions{});
    if (!answer.Measured()) {
      Complain(NotALocatorMessage(answer, arguments[0], arguments[1]));
      return std::nullopt;
    }
    // Two valid locators may still have no course between them; the empty value then returned
    // stops the caller just as a wrong locator does.
    if (!answer.degrees) Complain(QStringLiteral("mezi %1 a %2 není žádný azimut.").arg(arguments[0], arguments[1]));
    return answer.degrees;
  }
  if (arguments.size() == 1) {
    const std::optional<double> degrees = ReadDecimal(arguments[0]);
    // Both ends of the range are accepted, so 0 and 360 alike go on to CompassCourse, while 361 or
    // a negative number falls through to the message.
    if (degrees && *degrees >= 0 && *degrees <= 360) return rotator::CompassCourse(*degrees);
    Complain(QStringLiteral("„%1“ není azimut: zadej stupně od 0 do 360, například 118 nebo 118,5.").arg(arguments[0]));
    return std::nullopt;
  }
  Complain(
      QStringLiteral("natočení se zadává jako: zemlan --turn LOKÁTOR1 LOKÁTOR2 [--rotator ROTÁTOR] nebo "
                     "zemlan --turn STUPNĚ [--rotator ROTÁTOR] [--wait SEKUNDY]"));
  return std::nullopt;
}

// The rotator the command names, or else the one stored by the window; the
// settings file is only read.
std::optional<rotator::RotatorAddress> ReadRotator(const QCommandLineParser& parser) {
  // The text is kept beside the parsed address so that BadAddressMessage can quote what was given,
  // whether it came from the option or from the settings.
  rotator::StoredRotator named{parser.value(kRotator), {}, 0};
  if (parser.isSet(kRotator)) {
    named.address = rotator::ParseRotatorAddress(named.text.toStdString());
  } else {
    // Qt's per-application paths contain this name, so it is set before the settings file is asked
    // for.
    QCoreApplication::setApplicationName(QStringLiteral("ZEMLAN"));
    named = rotator::ReadStoredRotator(IniFile(QtPlatform().SettingsFile()));
    // An empty text means that no rotator is stored, which gets its own advice; a stored text
    // without a usable address goes on to the check below.
    if (named.text.isEmpty()) {
      Complain(
          QStringLiteral("není nastaven rotátor: zadej --rotator host:port (rotctld) nebo "
                         "--rotator MODEL@ZAŘÍZENÍ[:RYCHLOST], nebo ho vyber v okně Rotátor."));
      return std::nullopt;
    }
  }
  if (!named.address) Complain(rotator::BadAddressMessage(named.text));
  return named.address;
}

std::optional<int> ReadWait(const QCommandLineParser& parser) {
  if (!parser.isSet(kWait)) return rotator::kTurnBoundSeconds;
  const std::optional<double> seconds = ReadDecimal(parser.value(kWait));
  // Rounded up to whole seconds, so a small positive wait never becomes zero: 0.5 gives 1 and 1.2
  // gives 2. The upper limit is whole already, so rounding cannot pass it.
  if (seconds && *seconds > 0 && *seconds <= 24 * 3600) return static_cast<int>(std::ceil(*seconds));
  Complain(QStringLiteral("„%1“ není počet sekund od 1 do 86400.").arg(parser.value(kWait)));
  return std::nullopt;
}

// Follows the antenna until it arrives, fails or the time is up.
class Turning {
 public:
  // Progress is shown only where standard error is a terminal, which keeps the rewritten line out
  // of a redirected file.
  Turning(const rotator::RotatorAddress& address, double course, int waitSeconds)
      : link_(address), turn_(link_, course, waitSeconds), showProgress_(isatty(STDERR_FILENO) == 1) {
    QObject::connect(&turn_, &rotator::RotatorTurn::Reading, [this](double azimuth) { ShowProgress(azimuth); });
    QObject::connect(&turn_, &rotator::RotatorTurn::Arrived, [this] { End(kExitSuccess, {}); });
    QObject::connect(&turn_, &rotator::RotatorTurn::Overdue, [this](double azimuth) {
      End(kExitFailure, QStringLiteral("anténa nedošla na %1 do %2 s, stojí na %3; zkontroluj rotátor.")
                            .arg(rotator::CompassText(turn_.course()))
                            .arg(turn_.boundSeconds())
                            .arg(rotator::CompassText(azimuth)));
    });
    // A model Hamlib does not know is a wrong rotator, as a wrong address is.
    QObject::connect(&turn_, &rotator::RotatorTurn::Failed,
                     [this](const rotator::RotatorFailure& failure, const QString& message) {
                       End(failure.kind == rotator::FailureKind::kUnknownModel ? kExitCannotRun : kExitFailure,
                           failure.courseSent ? message + OutOfTouchWords() : message);
                     });
  }

  int Run() {
    turn_.Start();
    return loop_.exec();
  }

 private:
  QString OutOfTouchWords() const {
    return QStringLiteral(" Rotátor azimut %1 dostal, ale pak %2 s neodpovídal; anténa se k němu možná dál natáčí.")
        .arg(rotator::CompassText(turn_.course()))
        .arg(rotator::kOutOfTouchMs / 1000);
  }

  // The antenna is stopped before the command ends; a second signal ends it at once.
  void Interrupt() {
    // The flag also ensures that the handlers below are connected only once.
    if (stopping_) {
      End(kExitInterrupted, QStringLiteral("přerušeno, zastavení antény se nedočkalo odpovědi."));
      return;
    }
    stopping_ = true;
    turn_.Abandon();
    // Both handlers are connected before Stop() is called, so that its outcome cannot come before
    // there is someone to hear it.
    QObject::connect(&link_, &rotator::RotatorControl::Stopped,
                     [this] { End(kExitInterrupted, QStringLiteral("přerušeno, anténa zastavena.")); });
    // A reading still under way may fail before the stop is answered.
    QObject::connect(&link_, &rotator::RotatorControl::Failed,
                     [this](const rotator::RotatorFailure&, const QString& message) {
                       // While the link is still busy the failure is passed over, and the loop
                       // goes on waiting for Stopped or a later Failed.
                       if (!link_.Busy())
                         End(kExitInterrupted, QStringLiteral("přerušeno, ale anténu se nepodařilo "
                                                              "zastavit: ") +
                                                   message);
                     });
    link_.Stop();
  }

  void ShowProgress(double azimuth) {
    if (!showProgress_) return;
    // The carriage return writes each reading over the last one, and the blanks at the end cover
    // what a slightly longer text left behind.
    std::fputs(QStringLiteral("\rzemlan: anténa %1 → %2   ")
                   .arg(rotator::CompassText(azimuth), rotator::CompassText(turn_.course()))
                   .toLocal8Bit()
                   .constData(),
               stderr);
  }

  void End(int status, const QString& message) {
    // Leaves the progress line first, so that the message or the shell's prompt starts on a line
    // of its own.
    if (showProgress_) std::fputs("\n", stderr);
    if (!message.isEmpty()) Complain(message);
    loop_.exit(status);
  }

  // The link is declared before the turn, which is built on it and must be destroyed before it.
  rotator::RotatorLink link_;
  rotator::RotatorTurn turn_;
  bool showProgress_;
  bool stopping_ = false;
  QEventLoop loop_;
  // Declared last, so that everything Interrupt() uses is built before a signal can call it and is
  // still there when the handler is destroyed.
  TerminationSignals interrupt_{[this] { Interrupt(); }};
};

}  // namespace

void AddTurnOptions(QCommandLineParser& parser) {
  // A switch without a value: the locators or the degrees are read as positional arguments.
  parser.addOption({kTurn, QStringLiteral("Natočí anténu rotátorem na azimut z LOKÁTORU1 k LOKÁTORU2, nebo na "
                                          "zadané STUPNĚ; skončí se stavem 0 (anténa do 2° od azimutu), 1 "
                                          "(rotátor selhal nebo nedošel včas), 2 (chybný lokátor, azimut "
                                          "nebo rotátor) nebo 3 (přerušeno Ctrl+C nebo signálem, anténa "
                                          "zastavena).")});
  parser.addOption({kRotator,
                    QStringLiteral("Rotátor: host:port programu rotctld, nebo MODEL@ZAŘÍZENÍ[:RYCHLOST] z Hamlibu "
                                   "(například 603@/dev/ttyUSB0:9600); bez něj ten z nastavení okna."),
                    QStringLiteral("ROTÁTOR")});
  parser.addOption(
      {kWait, QStringLiteral("Jak dlouho čekat, než anténa dojde (výchozí 120 s)."), QStringLiteral("SEKUNDY")});
}

bool AsksToTurn(const QCommandLineParser& parser) {
  // A lone --rotator or --wait counts too, so that TurnAntenna can explain that it needs --turn.
  return parser.isSet(kTurn) || parser.isSet(kRotator) || parser.isSet(kWait);
}

int TurnAntenna(const QCommandLineParser& parser) {
  if (!parser.isSet(kTurn)) {
    Complain(QStringLiteral("--rotator a --wait platí jen s --turn."));
    return kExitCannotRun;
  }
  const std::optional<double> course = ReadCourse(parser.positionalArguments());
  if (!course) return kExitCannotRun;
  const std::optional<int> waitSeconds = ReadWait(parser);
  if (!waitSeconds) return kExitCannotRun;
  const std::optional<rotator::RotatorAddress> address = ReadRotator(parser);
  if (!address) return kExitCannotRun;
  // The temporary lives until Run() returns, so the link and the turn last as long as the event
  // loop.
  return Turning(*address, *course, *waitSeconds).Run();
}

}  // namespace zemlan
