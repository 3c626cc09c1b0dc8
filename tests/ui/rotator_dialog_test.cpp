// The dialog "Rotátor": the address it composes from its controls, a port that
// does not fit the model, the filter, a stored speed the list lacks, and
// "Vyzkoušet" against a port where nothing listens.
#include "rotator_dialog.h"
#include "azimuth_range.h"
#include "harness.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace zemlan;
using namespace zemlan::test;

// Each test builds its own dialog without showing it, works the child controls as a user would,
// and reads the outcome back through ShownRotator, which yields either an address or nothing with
// a reason in problem. Refusals are checked twice over where accept is called: the dialog must
// keep its result at 0 and put that same reason in its label. No dialog is shared, so the tests do
// not depend on their order.
class RotatorDialogTest : public test::WindowTest {
  Q_OBJECT

 private:
  // The lookup needs both the widget type and the object name to match, so a control renamed in
  // the dialog shows up here only at run time.
  template <typename Control>
  static Control* Child(const RotatorDialog& dialog, const char* name) {
    auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
    Q_ASSERT(control);
    return control;
  }

  // A loopback port that was free a moment ago: nothing listens there.
  static int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which makes bind let the system pick a free one;
    // getsockname then reads back which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    // The socket was bound but never listened, so once it is closed a connection to this port is
    // refused.
    close(probe);
    return ntohs(address.sin_port);
  }

  // Rows are matched by the model number kept in their user data, not by position or text; a
  // number the list lacks leaves the choice as it was.
  static void ChooseModel(const RotatorDialog& dialog, int model) {
    auto* models = Child<QListWidget>(dialog, "modely");
    for (int row = 0; row < models->count(); ++row) {
      if (models->item(row)->data(Qt::UserRole).toInt() == model) models->setCurrentRow(row);
    }
  }

 private slots:
  void composesTheAddressFromItsControls() {
    RotatorDialog dialog(nullptr, std::nullopt, 30);
    QString problem;
    QCOMPARE(dialog.ShownRotator(&problem), std::optional(rotator::RotatorAddress{2, "localhost:4533", {}}));
    QVERIFY(!Child<QComboBox>(dialog, "rychlost")->isEnabled());
    ChooseModel(dialog, 603);
    QVERIFY(Child<QComboBox>(dialog, "rychlost")->isEnabled());
    // The spaces around the device must be gone from the composed address.
    Child<QLineEdit>(dialog, "port")->setText(QStringLiteral(" /dev/ttyUSB0 "));
    Child<QComboBox>(dialog, "rychlost")->setCurrentText(QStringLiteral("9600"));
    QCOMPARE(dialog.ShownRotator(&problem), std::optional(rotator::RotatorAddress{603, "/dev/ttyUSB0", 9600}));
    Child<QLineEdit>(dialog, "port")->clear();
    QVERIFY(!dialog.ShownRotator(&problem));
    QVERIFY(problem.contains(QStringLiteral("neurčuje rotátor")));
    dialog.accept();  // refused: it stays open and says why
    QCOMPARE(Child<QLabel>(dialog, "zkouska")->text(), problem);
    // An accepted QDialog would have the result 1.
    QCOMPARE(dialog.result(), 0);
  }

  void showsTheStoredRotator() {
    RotatorDialog dialog(nullptr, rotator::RotatorAddress{603, "/dev/ttyS1", 4800}, 45);
    QString problem;
    QCOMPARE(dialog.ShownRotator(&problem), std::optional(rotator::RotatorAddress{603, "/dev/ttyS1", 4800}));
    QCOMPARE(dialog.BeamWidth(), 45);
  }

  // What is saved is what the dialog shows.
  void aModelTheFilterHidesIsNotChosen() {
    RotatorDialog dialog(nullptr, rotator::RotatorAddress{603, "/dev/ttyS1", {}}, 30);
    Child<QLineEdit>(dialog, "filtr")->setText(QStringLiteral("Hamlib NET"));
    QString problem;
    QVERIFY(!dialog.ShownRotator(&problem));
    QCOMPARE(problem, QStringLiteral("Vyber rotátor ze seznamu."));
    dialog.accept();  // Enter in the filter: refused, it stays open and says why
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(Child<QLabel>(dialog, "zkouska")->text(), problem);
    // Clearing the filter brings the stored model back without choosing it again: hiding its row
    // did not lose the choice.
    Child<QLineEdit>(dialog, "filtr")->clear();
    QCOMPARE(dialog.ShownRotator(&problem), std::optional(rotator::RotatorAddress{603, "/dev/ttyS1", {}}));
  }

  void aPortThatDoesNotFitTheModelIsTold() {
    RotatorDialog dialog(nullptr, rotator::RotatorAddress{2, "127.0.0.1:14533", {}}, 30);
    ChooseModel(dialog, 603);
    QString problem;
    QVERIFY(!dialog.ShownRotator(&problem));
    QVERIFY(problem.startsWith(QStringLiteral("„127.0.0.1:14533“ není sériový port")));
    ChooseModel(dialog, 2);
    Child<QLineEdit>(dialog, "port")->setText(QStringLiteral("603@/dev/ttyS0"));
    QVERIFY(!dialog.ShownRotator(&problem));
    QVERIFY(problem.contains(QStringLiteral("neurčuje rotátor")));
  }

  void devicesWithColonsAndStoredSpeedsAreKept() {
    // Colons alone must not make a device path pass for a host and port.
    const rotator::RotatorAddress stable{603, "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0", 4000};
    RotatorDialog dialog(nullptr, stable, 30);
    QString problem;
    QCOMPARE(dialog.ShownRotator(&problem), std::optional(stable));
    // The first entry stands for no speed given, so the address carries nullopt.
    Child<QComboBox>(dialog, "rychlost")->setCurrentIndex(0);
    QCOMPARE(dialog.ShownRotator(&problem), std::optional(rotator::RotatorAddress{603, stable.device, std::nullopt}));
  }

  void theFilterKeepsWhatMatchesMakerOrName() {
    RotatorDialog dialog(nullptr, std::nullopt, 30);
    auto* models = Child<QListWidget>(dialog, "modely");
    QVERIFY(models->count() > 20);
    Child<QLineEdit>(dialog, "filtr")->setText(QStringLiteral("DUMMY"));
    int shown = 0;
    for (int row = 0; row < models->count(); ++row) {
      // Filtered rows stay in the list and are only hidden, so count does not shrink.
      if (models->item(row)->isHidden()) continue;
      ++shown;
      QVERIFY(models->item(row)->text().contains(QStringLiteral("Dummy")));
    }
    // Without this, a filter that hid every row would pass the loop above.
    QVERIFY(shown >= 1);
  }

  void tryingTellsWhatItFoundInCzech() {
    RotatorDialog dialog(nullptr, rotator::RotatorAddress{2, "127.0.0.1:" + std::to_string(FreePort()), {}}, 30);
    Child<QPushButton>(dialog, "vyzkouset")->click();
    // The answer comes after click has returned, so the label is polled while events run, for up
    // to 5 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(Child<QLabel>(dialog, "zkouska")->text().contains(QStringLiteral("neběží rotctld")), 5000);
  }
};

QTEST_MAIN(RotatorDialogTest)
#include "rotator_dialog_test.moc"
