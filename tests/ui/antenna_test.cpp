// The main window's antenna on a rotator of the test's own: where it points,
// a turn that arrives, is stopped, fails or is given up on (and still told
// when the antenna gets there late), and which failures are told how often;
// then in the window with Hamlib's dummy rotator: the arrival said aloud and
// on the map, and the [Rotator] section read and written as it was.
#include "antenna.h"
#include "azimuth_range.h"
#include "harness.h"

#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

using namespace zemlan;

namespace {

// Answers only when the test says so, as the real rotator's thread would.
class FakeRotator : public rotator::RotatorControl {
 public:
  void Turn(double course) override { requests << QStringLiteral("turn %1").arg(course); }
  void ReadPosition() override { requests << QStringLiteral("read"); }
  void Stop() override { requests << QStringLiteral("stop"); }
  bool Busy() const override { return false; }

  QStringList requests;
};

const rotator::RotatorAddress kAddress{rotator::kNetworkModel, "127.0.0.1:4533", {}};
const rotator::RotatorFailure kNoAnswer{rotator::FailureKind::kNoAnswer, 0, {}, 0};
const QString kTurning100 = QStringLiteral("  Natáčím anténu na 100°, Esc ji zastaví.");

}  // namespace

class AntennaTest : public test::WindowTest {
  Q_OBJECT

 private:
  FakeRotator* rotator_ = nullptr;
  std::unique_ptr<Antenna> antenna_;
  std::unique_ptr<QSignalSpy> told_;
  std::unique_ptr<QSignalSpy> arrived_;

  // An antenna whose turns are given up on after `boundSeconds`.
  void Make(int boundSeconds = rotator::kTurnBoundSeconds) {
    antenna_ = std::make_unique<Antenna>(
        nullptr,
        [this](const rotator::RotatorAddress&) {
          auto rotator = std::make_unique<FakeRotator>();
          rotator_ = rotator.get();
          return rotator;
        },
        boundSeconds);
    told_ = std::make_unique<QSignalSpy>(antenna_.get(), &Antenna::Tell);
    arrived_ = std::make_unique<QSignalSpy>(antenna_.get(), &Antenna::Arrived);
    antenna_->Choose(kAddress, 30);
  }

  QStringList Told() const {
    QStringList texts;
    for (const QList<QVariant>& arguments : *told_) texts << arguments.at(0).toString();
    return texts;
  }

  void Fail(const QString& message, const rotator::RotatorFailure& failure = kNoAnswer) const {
    emit rotator_->Failed(failure, message);
  }

 private slots:
  void standingReadsShowTheHeading() {
    Make();
    QCOMPARE(rotator_->requests, QStringList{QStringLiteral("read")});
    emit rotator_->Position(87.4);
    QCOMPARE(antenna_->heading(), std::optional(87.4));
    QVERIFY(!antenna_->turning());
  }

  void aTurnFollowsTheAntennaUntilItArrives() {
    Make();
    antenna_->TurnTo(-160);
    QVERIFY(antenna_->turning());
    QCOMPARE(rotator_->requests.last(), QStringLiteral("turn 200"));
    emit rotator_->Turned(200, 150);
    QTRY_COMPARE(rotator_->requests.last(), QStringLiteral("read"));
    emit rotator_->Position(199);
    QVERIFY(!antenna_->turning());
    QCOMPARE(arrived_->size(), 1);
    QCOMPARE(arrived_->at(0).at(0).toInt(), 200);
    QCOMPARE(antenna_->heading(), std::optional(199.0));
  }

  // A failed reading is told once until one succeeds; a failed command each time.
  void failuresOfCommandsAreToldEachTime() {
    Make();
    Fail(QStringLiteral("A"));
    Fail(QStringLiteral("A"));
    QCOMPARE(Told(), QStringList{QStringLiteral("  A")});
    antenna_->TurnTo(100);
    Fail(QStringLiteral("A"));
    QVERIFY(!antenna_->turning());
    antenna_->TurnTo(100);
    Fail(QStringLiteral("A"));
    antenna_->Stop();
    Fail(QStringLiteral("A"));
    const QString a = QStringLiteral("  A");
    QCOMPARE(Told(), (QStringList{a, kTurning100, a, kTurning100, a, a}));
    emit rotator_->Position(5);
    Fail(QStringLiteral("A"));
    QCOMPARE(Told().size(), 8);
  }

  // A reading after a failure to reach the rotator says that it answers
  // again, once; a refusal is not taken back by a reading.
  void aReadingAfterAFailureTakesTheFailureBack() {
    Make();
    Fail(QStringLiteral("neběží"), {rotator::FailureKind::kNotRunning, 0, {}, 0});
    emit rotator_->Position(87.4);
    emit rotator_->Position(88);
    QCOMPARE(Told(),
             (QStringList{QStringLiteral("  neběží"), QStringLiteral("  Rotátor odpovídá: anténa míří na 87°.")}));
    antenna_->TurnTo(500);
    Fail(QStringLiteral("odmítl"), {rotator::FailureKind::kOutOfRange, 140, {0, 90}, 0});
    emit rotator_->Position(88);
    QCOMPARE(Told().last(), QStringLiteral("  odmítl"));
  }

  // Once the rotator took the course (or may have: its answer came late, or
  // the connection broke after it was sent), a failure interrupts the turn
  // until a reading shows the antenna there; out of touch for longer, it fails.
  void aTurnTheRotatorTookIsFollowedThroughFailures() {
    const rotator::RotatorFailure lost{rotator::FailureKind::kConnectionLost, 0, {}, 0};
    rotator::RotatorFailure late = kNoAnswer;
    late.courseSent = true;
    for (const bool acknowledged : {true, false}) {
      Make();
      antenna_->TurnTo(100);
      if (acknowledged) {
        emit rotator_->Turned(100, 20);
        Fail(QStringLiteral("přerušilo"), lost);
      } else {
        Fail(QStringLiteral("přerušilo"), late);
      }
      QVERIFY(antenna_->turning());
      QTRY_COMPARE(rotator_->requests.last(), QStringLiteral("read"));
      emit rotator_->Position(60);
      QCOMPARE(Told(), (QStringList{kTurning100, QStringLiteral("  přerušilo"), kTurning100}));
      emit rotator_->Position(99);
      QVERIFY(!antenna_->turning());
      QCOMPARE(arrived_->size(), 1);
    }
    Make();
    antenna_->TurnTo(100);
    emit rotator_->Turned(100, 20);
    Fail(QStringLiteral("přerušilo"), lost);
    QTest::qWait(rotator::kOutOfTouchMs);
    Fail(QStringLiteral("neběží"), {rotator::FailureKind::kNotRunning, 0, {}, 0});
    QVERIFY(!antenna_->turning());
    QCOMPARE(Told().last(), QStringLiteral("  neběží"));
    QCOMPARE(arrived_->size(), 0);
  }

  void aStopIsToldWhenTheRotatorStopped() {
    Make();
    antenna_->TurnTo(100);
    antenna_->Stop();
    QVERIFY(!antenna_->turning());
    QCOMPARE(rotator_->requests.last(), QStringLiteral("stop"));
    QCOMPARE(Told(), QStringList{kTurning100});
    emit rotator_->Stopped();
    QCOMPARE(Told(), (QStringList{kTurning100, QStringLiteral("  Anténa zastavena.")}));
  }

  // Given up once the bound has passed; the arrival is told when it comes.
  void aTurnGivenUpOnIsStillToldWhenItArrives() {
    Make(1);
    antenna_->TurnTo(100);
    emit rotator_->Turned(100, 20);
    QTest::qWait(1100);
    emit rotator_->Position(20);
    QVERIFY(!antenna_->turning());
    QCOMPARE(Told(),
             (QStringList{kTurning100,
                          QStringLiteral("  Anténa stojí na 20° a na 100° nedošla ani za 1 s, zkontroluj rotátor.")}));
    QCOMPARE(arrived_->size(), 0);
    emit rotator_->Position(60);
    QCOMPARE(arrived_->size(), 0);
    emit rotator_->Position(99.5);
    QCOMPARE(arrived_->size(), 1);
    QCOMPARE(arrived_->at(0).at(0).toInt(), 100);
    emit rotator_->Position(100);
    QCOMPARE(arrived_->size(), 1);
  }

  // A turn replaced by a newer one tells nothing more.
  void anAnswerOfAnEarlierTurnIsNotTheNewOnes() {
    Make();
    antenna_->TurnTo(100);
    antenna_->TurnTo(200);
    emit rotator_->Position(100);
    QVERIFY(antenna_->turning());
    QCOMPARE(arrived_->size(), 0);
  }
  void aFileWithoutARotatorStaysAsItWas() {
    const QByteArray stored("[Main]\r\ntop=20\r\nleft=30\r\n[Locator]\r\nLoc1=JO70GQ\r\nLoc2=JN89PR\r\n");
    dir_->Store(stored);
    {
      Open();
      TZemlany& w = *w_;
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
    QTRY_VERIFY_WITH_TIMEOUT(Fake().spoken.contains(QStringLiteral("anténa na 359 stupních")), 5000);
    QCOMPARE(w.Hint(), QStringLiteral("  Anténa míří na 359°."));
    const map::MapInput shown = w.MapContents();
    QVERIFY(shown.antenna);
    QVERIFY(rotator::AngleBetween(shown.antenna->heading, 359) <= 2);
    QCOMPARE(shown.antenna->width, 40);
    w.FormDestroy();
    QVERIFY(dir_->Stored().contains("[Rotator]\nRotator=1@/dev/null\nSirka=40\n"));
  }

  // A device named outside ASCII: the file's Windows-1250, the system's UTF-8.
  void aDeviceNamedOutsideAsciiIsReadAndWrittenAsStored() {
    dir_->Store("[Rotator]\nRotator=603@/nonexistent/rot\xe1tor:9600\nSirka=20\n");
    TZemlany& w = Create();
    QTRY_VERIFY_WITH_TIMEOUT(w.Hint().contains(QStringLiteral("zařízení /nonexistent/rotátor neexistuje")), 5000);
    w.FormDestroy();
    QVERIFY(dir_->Stored().contains("[Rotator]\nRotator=603@/nonexistent/rot\xe1tor:9600\nSirka=20\n"));
  }

  // Each of the rotator's messages is read whole in the hint line of the
  // window at its first size, for a network address and a serial port of
  // usual lengths.
  void theRotatorsMessagesFitTheHintLine() {
    TZemlany& w = Create();
    const auto& hintLine = *test::Find<QStatusBar>(w, "stat1");
    // QStatusBar leaves 6 px at the left of a message and 12 at the right.
    const int room = hintLine.width() - 18;
    const rotator::RotatorAddress network{rotator::kNetworkModel, "127.0.0.1:4533", {}};
    const rotator::RotatorAddress serial{603, "/dev/ttyUSB0", 115200};
    QStringList messages{rotator::BadAddressMessage(QStringLiteral("localhost:4533:1"))};
    for (int kind = 0; kind <= static_cast<int>(rotator::FailureKind::kRefused); ++kind) {
      const rotator::RotatorFailure failure{static_cast<rotator::FailureKind>(kind), 355, {-180.5, 450.5}, -179.25};
      messages << rotator::FailureMessage(failure, network) << rotator::FailureMessage(failure, serial);
    }
    QStringList cut;
    for (const QString& message : messages) {
      const int width = hintLine.fontMetrics().horizontalAdvance(QStringLiteral("  ") + message);
      if (width > room) cut << QStringLiteral("%1 px of %2: %3").arg(width).arg(room).arg(message);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
  }

  void aStoredRotatorThatIsNoneIsTold() {
    dir_->Store("[Rotator]\nRotator=nonsense\nSirka=20\n");
    TZemlany& w = Create();
    QVERIFY(w.Hint().contains(QStringLiteral("„nonsense“ neurčuje rotátor")));
  }
};

QTEST_MAIN(AntennaTest)
#include "antenna_test.moc"
