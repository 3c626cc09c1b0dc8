// Results said aloud: that the window says the answer's sentence, that the
// evaluations of one action say one sentence, and when the window speaks at all.
#include "harness.h"
#include "zemlany.h"

#include <QLabel>
#include <QLineEdit>
#include <memory>

using namespace zemlan;
using namespace zemlan::test;

// The sentences are read from Fake().spoken, which takes the place of real speech. Most tests
// compare the whole list, so one sentence too many fails as surely as a missing one.
class SpeechTest : public test::WindowTest {
  Q_OBJECT

 private:
  // Opens the window on the settings given; the clock is stopped, so that the
  // deferred start-up speaks only where a test runs it.
  void OpenStill(const QByteArray& ini, bool requested = false) {
    Open(ini, Clock::Stopped);
    // The request comes after the window was opened on its settings, and so has the last word over
    // a stored Hlas.
    if (requested) w_->RequestSpokenResults();
  }
  void OpenSpeaking() { OpenStill("[Main]\nHlas=1\n"); }

  // Every control's text and visibility, and the hint line.
  QStringList WhatTheWindowShows() const {
    QStringList shown{w_->Hint()};
    for (const QWidget* control : w_->findChildren<QWidget*>()) {
      QString text;
      if (const auto* label = qobject_cast<const QLabel*>(control)) text = label->text();
      if (const auto* edit = qobject_cast<const QLineEdit*>(control)) text = edit->text();
      shown << control->objectName() +
                   (control->isVisible() ? QStringLiteral(" shown: ") : QStringLiteral(" hidden: ")) + text;
    }
    return shown;
  }

 private slots:
  // The sentence is the answer's (its wording is the pair's to test).
  void anAnswerSaysItsSentence() {
    OpenSpeaking();
    // Filling lok1 must stay silent, because only the retyping of lok2 is the action that gets an
    // answer.
    Prepare(Edit(*w_, "lok1"), QStringLiteral("JO70GQ"));
    Retype(Edit(*w_, "lok2"), QStringLiteral("JN89PR"));
    QCOMPARE(Fake().spoken, QStringList{QStringLiteral("223 kilometrů, azimut 118 stupňů")});
  }

  // Each row runs two to four evaluations, nested and one after another.
  void oneActionSaysOneSentence_data() {
    QTest::addColumn<bool>("typeOwn");  // type into lok1, or else into lok2
    QTest::addColumn<QString>("standing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QString>("sentence");
    const QString result = QStringLiteral("223 kilometrů, azimut 118 stupňů");
    QTest::newRow("own locator in lower case") << true << "JN89PR"
                                               << "jo70gq" << 0 << result;
    QTest::newRow("other locator in lower case") << false << "JO70GQ"
                                                 << "jn89pr" << 0 << result;
    // Here the beeps give the evaluations away: four of them answer with an error, yet the error
    // is said once.
    QTest::newRow("four error answers") << true << "JO70P1"
                                        << "jo70gq" << 4 << "Chyba v lokátoru";
  }
  void oneActionSaysOneSentence() {
    OpenSpeaking();
    QFETCH(bool, typeOwn);
    QFETCH(QString, standing);
    // The standing text goes into the field that the row does not type into, so that the typed
    // locator completes the pair.
    Prepare(typeOwn ? Edit(*w_, "lok2") : Edit(*w_, "lok1"), standing);
    QFETCH(QString, typed);
    Retype(typeOwn ? Edit(*w_, "lok1") : Edit(*w_, "lok2"), typed);
    QFETCH(int, beeps);
    // The count shows that the evaluations really ran, and that a single sentence is not just the
    // result of a single evaluation.
    QCOMPARE(Fake().Count(QStringLiteral("beep")), beeps);
    QFETCH(QString, sentence);
    QCOMPARE(Fake().spoken, QStringList{sentence});
  }

  // Three kinds of unfinished input are tried in turn: a prompt in place of the other locator, a
  // locator of five characters, and a click on the clock that evaluates the same five characters
  // again. None may be spoken, although the window shows its answer to each.
  void incompleteInputSaysNothing() {
    OpenSpeaking();
    Prepare(Edit(*w_, "lok2"), QStringLiteral("Jeho lok."));
    Retype(Edit(*w_, "lok1"), QStringLiteral("jo70gq"));  // the prompt answers
    QCOMPARE(Edit(*w_, "lok2")->text(), QStringLiteral("piš sem"));
    Retype(Edit(*w_, "lok2"), QStringLiteral("JN89P"));
    QTest::mouseClick(Label(*w_, "cas"), Qt::LeftButton);
    QCOMPARE(Label(*w_, "vysledek")->text(), QStringLiteral("6 znaků"));
    QCOMPARE(Fake().spoken, QStringList());
  }

  void clockClickSaysTheResultAgain() {
    OpenSpeaking();
    Prepare(Edit(*w_, "lok1"), QStringLiteral("JO70GQ"));
    Retype(Edit(*w_, "lok2"), QStringLiteral("JN89PR"));
    QTest::mouseClick(Label(*w_, "cas"), Qt::LeftButton);
    const QString sentence = QStringLiteral("223 kilometrů, azimut 118 stupňů");
    // The two sentences are equal and both are said. Repeats are dropped within one action, not
    // because the text is the same as the last one.
    QCOMPARE(Fake().spoken, (QStringList{sentence, sentence}));
  }

  void storedPairIsSpokenWhenTheClockShowsIt() {
    OpenStill("[Main]\nHlas=1\n[Locator]\nLoc1=JO70GQ\nLoc2=JN89PR\n");
    // Nothing was typed here. The tick puts the stored locators into the edits, and the evaluation
    // that follows is spoken like any other.
    Tick(*w_);
    QCOMPARE(Fake().spoken, QStringList{QStringLiteral("223 kilometrů, azimut 118 stupňů")});
  }

  void referenceStationsSayNothing() {
    // Four results bring out the reference stations, so that lokat3 can be typed into.
    OpenStill("[Main]\nHlas=1\n[pocet]\nvysledku=4\n");
    Prepare(Edit(*w_, "lok1"), QStringLiteral("JO70GQ"));
    Prepare(Edit(*w_, "lok2"), QStringLiteral("JN89PR"));
    Retype(Edit(*w_, "lokat3"), QStringLiteral("fn31pr"));
    QCOMPARE(Label(*w_, "vysl3")->text(), QStringLiteral("6610 km"));  // the pair was evaluated again
    // The list must still be empty: neither setting up the pair nor retyping a station may speak,
    // even though the station's own distance has changed.
    QCOMPARE(Fake().spoken, QStringList());
  }

  void speaksOnlyWhenAskedTo_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<bool>("speaks");
    QTest::newRow("by default") << QByteArray() << false << false;
    QTest::newRow("Hlas=0") << QByteArray("[Main]\nHlas=0\n") << false << false;
    QTest::newRow("Hlas=1") << QByteArray("[Main]\nHlas=1\n") << false << true;
    // The request switches speech on by itself and also wins over Hlas=0; there is no row in which
    // it switches speech off.
    QTest::newRow("command line") << QByteArray() << true << true;
    QTest::newRow("command line over Hlas=0") << QByteArray("[Main]\nHlas=0\n") << true << true;
  }
  void speaksOnlyWhenAskedTo() {
    QFETCH(QByteArray, ini);
    QFETCH(bool, requested);
    OpenStill(ini, requested);
    Prepare(Edit(*w_, "lok1"), QStringLiteral("JO70GQ"));
    Retype(Edit(*w_, "lok2"), QStringLiteral("JN89PR"));
    QFETCH(bool, speaks);
    QCOMPARE(Fake().spoken.size(), speaks ? 1 : 0);
  }

  void speakingChangesNothingInTheWindow() {
    QStringList shown[2];
    // The flag also serves as the index, false for 0 and true for 1. Both rounds start from empty
    // settings, so speech is the only difference between them.
    for (const bool speaking : {false, true}) {
      OpenStill(QByteArray(), speaking);
      Enter(Label(*w_, "vysledek"));
      Leave(Label(*w_, "vysledek"));  // the by-line
      shown[speaking] << WhatTheWindowShows();
      Prepare(Edit(*w_, "lok1"), QStringLiteral("JO70GQ"));
      Retype(Edit(*w_, "lok2"), QStringLiteral("JN89PR"));
      shown[speaking] << WhatTheWindowShows();
      Retype(Edit(*w_, "lok2"), QStringLiteral("JO70P1"));
      shown[speaking] << WhatTheWindowShows();
      // The round with speech says two sentences, one for the distance and one for the error in
      // JO70P1; the by-line is not spoken.
      QCOMPARE(Fake().spoken.size(), speaking ? 2 : 0);
    }
    // Compared only after both rounds: three snapshots each, taken at the by-line, at the result
    // and at the error.
    QCOMPARE(shown[true], shown[false]);
  }

  void hlasIsReadAndNeverWritten() {
    // Speech requested for one run is not a setting and must leave no key behind.
    OpenStill(QByteArray(), true);
    QVERIFY(w_->FormDestroy());
    QVERIFY2(!dir_->Stored().contains("Hlas"), dir_->Stored().constData());
    OpenStill("[Main]\nHlas=1\n");
    QVERIFY(w_->FormDestroy());
    // A key that the user wrote must survive the saving.
    QVERIFY2(dir_->Stored().contains("Hlas=1"), dir_->Stored().constData());
  }
};

ZEMLAN_TEST_MAIN(SpeechTest)
#include "speech_test.moc"
