// Enter in the locator edits.
#include "harness.h"
#include "hint_texts.h"
#include "zemlany.h"

#include <memory>

using namespace zemlan;
using namespace zemlan::test;

// Presses keys in the two locator edits of an open main window and checks the resulting text,
// distance, hint and recorded effects. Each test first sets the edits from the program, then
// clears the fake's log, so that what the log holds afterwards comes from the key alone.
class CompletionTest : public test::WindowTest {
  Q_OBJECT

 private slots:
  // Qt Test calls init before every test function and every data row. This slot takes the place of
  // the base one, so the base has to be called by hand, before Open.
  void init() {
    WindowTest::init();
    Open();
  }

  void enterInTheOtherLocator_data() {
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("completed");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("hint");
    const QString congratulation = QStringLiteral("  Gratuluji, obdržel jsi výsledek ...");
    // Qt Test checks each value's type against its column, so the key codes are passed as int and
    // not as Qt::Key.
    const int enter = Qt::Key_Return;
    // The typed text replaces the same number of characters at the end of the own locator: "0PO"
    // keeps JO7 of JO70GQ and gives JO70PO, while "R" keeps JO70G.
    QTest::newRow("PO") << "JO70GQ"
                        << "PO" << enter << "JO70PO"
                        << "54 km" << congratulation;
    QTest::newRow("0PO, keypad Enter") << "JO70GQ"
                                       << "0PO" << int(Qt::Key_Enter) << "JO70PO"
                                       << "54 km" << congratulation;
    QTest::newRow("70PO") << "JO70GQ"
                          << "70PO" << enter << "JO70PO"
                          << "54 km" << congratulation;
    QTest::newRow("O70PO") << "JO70GQ"
                           << "O70PO" << enter << "JO70PO"
                           << "54 km" << congratulation;
    QTest::newRow("R") << "JO70GQ"
                       << "R" << enter << "JO70GR"
                       << "5 km" << congratulation;
    QTest::newRow("nothing") << "JO70GQ"
                             << "" << enter << "JO70GQ"
                             << "0 km :-)"
                             << "  Lokátory jsou stejné ...";
    QTest::newRow("finished locator") << "JO70GQ"
                                      << "JO70PO" << enter << "JO70PO"
                                      << "unchanged" << texts::kEnterNotNeeded;
    QTest::newRow("longer text") << "JO70GQ"
                                 << "piš sem" << enter << "piš sem"
                                 << "unchanged" << texts::kEnterNotNeeded;
    QTest::newRow("own locator too short") << "JO"
                                           << "PO" << enter << "PO"
                                           << "unchanged" << texts::kSixCharacters;
  }
  void enterInTheOtherLocator() {
    QFETCH(QString, own);
    QFETCH(QString, typed);
    QFETCH(int, key);
    Edit(*w_, "lok1")->SetText(own);
    Edit(*w_, "lok2")->SetText(typed);
    // A marker: rows that expect "unchanged" prove that Enter did not write a result.
    Label(*w_, "vysledek")->setText(QStringLiteral("unchanged"));
    Fake().Clear();
    // Shift is held to show that it does not stop Enter from completing.
    QTest::keyClick(Edit(*w_, "lok2"), Qt::Key(key), Qt::ShiftModifier);
    QTEST(Edit(*w_, "lok2")->text(), "completed");
    QTEST(Label(*w_, "vysledek")->text(), "distance");
    QTEST(w_->Hint(), "hint");
    // The beep has to be the first recorded effect, ahead of anything the completion itself
    // causes.
    QCOMPARE(Fake().log.first(), QStringLiteral("beep"));
    QCOMPARE(Fake().Count("beep"), 1);
  }

  void enterInTheOwnLocatorOnlyExplains() {
    Edit(*w_, "lok1")->SetText(QStringLiteral("JO7"));
    Fake().Clear();
    QTest::keyClick(Edit(*w_, "lok1"), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(Edit(*w_, "lok1")->text(), QStringLiteral("JO7"));
    QCOMPARE(w_->Hint(), texts::kEnterNotNeeded);
    // Comparing the whole log also rules out redraws and pauses.
    QCOMPARE(Fake().log, QStringList{"beep"});
  }

  void otherKeysAreNotLookedAt() {
    Edit(*w_, "lok1")->SetText(QStringLiteral("JO70GQ"));
    Edit(*w_, "lok2")->SetText(QStringLiteral("PO"));
    Fake().Clear();
    QTest::keyClick(Edit(*w_, "lok2"), Qt::Key_Left);
    QTest::keyClick(Edit(*w_, "lok1"), Qt::Key_Escape);
    QCOMPARE(Edit(*w_, "lok2")->text(), QStringLiteral("PO"));
    QCOMPARE(Fake().Count("beep"), 0);
  }
};

// The class has Q_OBJECT in a source file, so the moc output has to be included after it, as the
// next line does.
ZEMLAN_TEST_MAIN(CompletionTest)
#include "completion_test.moc"
