// The dialog "Rotátor" and the main window's [Rotator] section: the address the
// dialog composes from its controls, the filter, "Vyzkoušet" against a port
// where nothing listens, the antenna that arrives (said aloud, on the map), and
// a settings file without a rotator left as it was.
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

// The tests of the controls build the dialog directly, without a main window. Those of the
// settings and of the antenna go through the main window and the stored file.
class RotatorDialogTest : public test::WindowTest {
  Q_OBJECT

 private:
  // The lookup goes by type as well as by name: a control of another class under the same name is
  // not found and stops at the assertion.
  template <typename Control>
  static Control* Child(const RotatorDialog& dialog, const char* name) {
    auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
    Q_ASSERT(control);
    return control;
  }

  // A loopback port that was free a moment ago: nothing listens there.
  static int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the zeroed address is 0, which asks the system to choose a free one. getsockname
    // then reads back which port it was.
    bind(probe, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    // The socket was bound but never listened, and it is closed before the number is used, so a
    // connection to that port finds nobody.
    close(probe);
    return ntohs(address.sin_port);
  }

  // Models are chosen by the number kept in the item's user data, not by row, so the order of the
  // list does not matter. A number that is not listed leaves the selection as it was.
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
    // Without a stored rotator the dialog already shows a complete address. It has no speed, and
    // the speed box is disabled to match.
    QCOMPARE(dialog.ShownRotator(&problem), std::optional(rotator::RotatorAddress{2, "localhost:4533", {}}));
    QVERIFY(!Child<QComboBox>(dialog, "rychlost")->isEnabled());
    ChooseModel(dialog, 603);
    QVERIFY(Child<QComboBox>(dialog, "rychlost")->isEnabled());
    // The blanks around the port are deliberate: the composed address must come without them.
    Child<QLineEdit>(dialog, "port")->setText(QStringLiteral(" /dev/ttyUSB0 "));
    Child<QComboBox>(dialog, "rychlost")->setCurrentText(QStringLiteral("9600"));
    QCOMPARE(dialog.ShownRotator(&problem), std::optional(rotator::RotatorAddress{603, "/dev/ttyUSB0", 9600}));
    Child<QLineEdit>(dialog, "port")->clear();
    // Model 603 with an empty port makes no address. The result is then empty and the reason is
    // put into problem.
    QVERIFY(!dialog.ShownRotator(&problem));
    QVERIFY(problem.contains(QStringLiteral("neurčuje rotátor")));
    dialog.accept();  // refused: it stays open and says why
    QCOMPARE(Child<QLabel>(dialog, "zkouska")->text(), problem);
    // A QDialog's result starts at 0 and would be 1 once accepted.
    QCOMPARE(dialog.result(), 0);
  }

  void showsTheStoredRotator() {
    RotatorDialog dialog(nullptr, rotator::RotatorAddress{603, "/dev/ttyS1", 4800}, 45);
    QString problem;
    // The address given to the constructor comes back from the controls unchanged, speed included.
    QCOMPARE(dialog.ShownRotator(&problem), std::optional(rotator::RotatorAddress{603, "/dev/ttyS1", 4800}));
    QCOMPARE(dialog.BeamWidth(), 45);
  }

  void theFilterKeepsWhatMatchesMakerOrName() {
    RotatorDialog dialog(nullptr, std::nullopt, 30);
    auto* models = Child<QListWidget>(dialog, "modely");
    QVERIFY(models->count() > 20);
    // Typed in capitals while the list says Dummy, so the filter must ignore case.
    Child<QLineEdit>(dialog, "filtr")->setText(QStringLiteral("DUMMY"));
    int shown = 0;
    for (int row = 0; row < models->count(); ++row) {
      // The filter hides rows and does not remove them, so count() still covers the whole list and
      // hidden rows have to be skipped.
      if (models->item(row)->isHidden()) continue;
      ++shown;
      QVERIFY(models->item(row)->text().contains(QStringLiteral("Dummy")));
    }
    // Without this, a filter that hid every row would pass, since the loop would check nothing.
    QVERIFY(shown >= 1);
  }

  void tryingTellsWhatItFoundInCzech() {
    RotatorDialog dialog(nullptr, rotator::RotatorAddress{2, "127.0.0.1:" + std::to_string(FreePort()), {}}, 30);
    Child<QPushButton>(dialog, "vyzkouset")->click();
    // The label is polled with the event loop running, for up to 5000 ms, so an answer that comes
    // after the click is still caught.
    QTRY_VERIFY_WITH_TIMEOUT(Child<QLabel>(dialog, "zkouska")->text().contains(QStringLiteral("neběží rotctld")), 5000);
  }

  void aFileWithoutARotatorStaysAsItWas() {
    const QByteArray stored("[Main]\r\ntop=20\r\nleft=30\r\n[Locator]\r\nLoc1=JO70GQ\r\nLoc2=JN89PR\r\n");
    dir_->Store(stored);
    {
      Open();
      TZemlany& w = *w_;
      // Ctrl+T with no rotator set only gives a hint. Neither the key nor the closing may add a
      // [Rotator] section.
      QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
      QVERIFY(w.Hint().startsWith(QStringLiteral("  Rotátor není nastaven")));
      w.FormDestroy();
    }
    QVERIFY(!dir_->Stored().contains("[Rotator]"));
  }

  // Hamlib's dummy rotator, driven in the program itself, turns about 6° a second.
  void theArrivalIsSpokenAndShown() {
    dir_->Store("[Main]\nHlas=1\n[Rotator]\nRotator=1@/dev/null\nSirka=40\n");
    TZemlany& w = Create();
    w.TurnAntennaTowards(359);
    // At about 6° a second, 5000 ms allow some 30° of turning, so the target must lie close to
    // where the antenna starts.
    QTRY_VERIFY_WITH_TIMEOUT(Fake().spoken.contains(QStringLiteral("anténa na 359 stupních")), 5000);
    QCOMPARE(w.Hint(), QStringLiteral("  Anténa míří na 359°."));
    const map::MapInput shown = w.MapContents();
    QVERIFY(shown.antenna);
    // A plain difference would put 1° and 359° 358 apart although they are 2 apart, so the angle
    // between them is compared.
    QVERIFY(rotator::AngleBetween(shown.antenna->heading, 359) <= 2);
    QCOMPARE(shown.antenna->width, 40);
    w.FormDestroy();
    QVERIFY(dir_->Stored().contains("[Rotator]\nRotator=1@/dev/null\nSirka=40\n"));
  }

  void aStoredRotatorThatIsNoneIsTold() {
    dir_->Store("[Rotator]\nRotator=nonsense\nSirka=20\n");
    TZemlany& w = Create();
    // The refused text is quoted in the hint, so the operator can find it in the file.
    QVERIFY(w.Hint().contains(QStringLiteral("„nonsense“ neurčuje rotátor")));
  }
};

QTEST_MAIN(RotatorDialogTest)
#include "rotator_dialog_test.moc"
