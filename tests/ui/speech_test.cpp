// Results said aloud: which sentence each answer of the window says, that the
// evaluations of one action say one sentence, and when the window speaks at all.
#include "harness.h"
#include "zemlany.h"

#include <QLabel>
#include <QLineEdit>
#include <memory>

using namespace zemlan;
using namespace zemlan::test;

class SpeechTest : public test::WindowTest {
  Q_OBJECT

 private:
  // Opens the window on the settings given; the clock is stopped, so that the
  // deferred start-up speaks only where a test runs it.
  void OpenStill(const QByteArray& ini, bool requested = false) {
    Open(ini, Clock::Stopped);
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
  void eachAnswerSaysItsSentence_data() {
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("1 km") << "AR09AX"
                          << "BR89NX"
                          << "1 kilometr, azimut 71 stupňů";
    QTest::newRow("2 km") << "AR09AX"
                          << "DR29NX"
                          << "2 kilometry, azimut 57 stupňů";
    QTest::newRow("4 km, 14°") << "AR09AX"
                               << "HR59MX"
                               << "4 kilometry, azimut 14 stupňů";
    QTest::newRow("5 km, 0°") << "JO70GQ"
                              << "JO70GR"
                              << "5 kilometrů, azimut 0 stupňů";
    QTest::newRow("1°") << "AR09AX"
                        << "IR89MX"
                        << "5 kilometrů, azimut 1 stupeň";
    QTest::newRow("2°") << "AR09AX"
                        << "IR79MX"
                        << "5 kilometrů, azimut 2 stupně";
    QTest::newRow("5°") << "AR09AX"
                        << "IR49MX"
                        << "5 kilometrů, azimut 5 stupňů";
    QTest::newRow("21 km") << "JP80AA"
                           << "JP80CE"
                           << "21 kilometrů, azimut 26 stupňů";
    QTest::newRow("22 km") << "JO70GQ"
                           << "JO70IU"
                           << "22 kilometrů, azimut 32 stupňů";
    QTest::newRow("25 km") << "KP03AA"
                           << "KP03CF"
                           << "25 kilometrů, azimut 20 stupňů";
    QTest::newRow("101 km") << "JO70GQ"
                            << "JO71LN"
                            << "101 kilometrů, azimut 16 stupňů";
    QTest::newRow("1000 km, 118°") << "KP03AA"
                                   << "KO77NV"
                                   << "1000 kilometrů, azimut 118 stupňů";
    QTest::newRow("6388 km") << "JO70GQ"
                             << "FN31PR"
                             << "6388 kilometrů, azimut 298 stupňů";
    QTest::newRow("opposite places: no course") << "AJ00AA"
                                                << "JI09AX"
                                                << "20004 kilometrů";
    QTest::newRow("equal locators") << "JO70GQ"
                                    << "JO70GQ"
                                    << "Lokátory jsou stejné";
    QTest::newRow("wrong other locator") << "JO70GQ"
                                         << "JO70P1"
                                         << "Chyba v lokátoru";
    QTest::newRow("wrong own locator") << "J070GQ"
                                       << "JO70PO"
                                       << "Chyba v lokátoru";
  }
  void eachAnswerSaysItsSentence() {
    OpenSpeaking();
    QFETCH(QString, own);
    Prepare(Edit(*w_, "lok1"), own);
    QFETCH(QString, other);
    Retype(Edit(*w_, "lok2"), other);
    QFETCH(QString, sentence);
    QCOMPARE(Fake().spoken, QStringList{sentence});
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
    QTest::newRow("four error answers") << true << "JO70P1"
                                        << "jo70gq" << 4 << "Chyba v lokátoru";
  }
  void oneActionSaysOneSentence() {
    OpenSpeaking();
    QFETCH(bool, typeOwn);
    QFETCH(QString, standing);
    Prepare(typeOwn ? Edit(*w_, "lok2") : Edit(*w_, "lok1"), standing);
    QFETCH(QString, typed);
    Retype(typeOwn ? Edit(*w_, "lok1") : Edit(*w_, "lok2"), typed);
    QFETCH(int, beeps);
    QCOMPARE(Fake().Count(QStringLiteral("beep")), beeps);
    QFETCH(QString, sentence);
    QCOMPARE(Fake().spoken, QStringList{sentence});
  }

  void incompleteInputSaysNothing() {
    OpenSpeaking();
    Prepare(Edit(*w_, "lok2"), QStringLiteral("Jeho lok."));
    Retype(Edit(*w_, "lok1"), QStringLiteral("jo70gq"));  // the prompt answers
    QCOMPARE(Edit(*w_, "lok2")->text(), QStringLiteral("piš sem"));
    Retype(Edit(*w_, "lok2"), QStringLiteral("JN89P"));
    w_->casClick();
    QCOMPARE(Label(*w_, "vysledek")->text(), QStringLiteral("6 znaků"));
    QCOMPARE(Fake().spoken, QStringList());
  }

  void clockClickSaysTheResultAgain() {
    OpenSpeaking();
    Prepare(Edit(*w_, "lok1"), QStringLiteral("JO70GQ"));
    Retype(Edit(*w_, "lok2"), QStringLiteral("JN89PR"));
    QTest::mouseClick(Label(*w_, "cas"), Qt::LeftButton);
    const QString sentence = QStringLiteral("223 kilometrů, azimut 118 stupňů");
    QCOMPARE(Fake().spoken, (QStringList{sentence, sentence}));
  }

  void storedPairIsSpokenWhenTheClockShowsIt() {
    OpenStill("[Main]\nHlas=1\n[Locator]\nLoc1=JO70GQ\nLoc2=JN89PR\n");
    w_->hodiny();
    QCOMPARE(Fake().spoken, QStringList{QStringLiteral("223 kilometrů, azimut 118 stupňů")});
  }

  void referenceStationsSayNothing() {
    OpenStill("[Main]\nHlas=1\n[pocet]\nvysledku=4\n");
    Prepare(Edit(*w_, "lok1"), QStringLiteral("JO70GQ"));
    Prepare(Edit(*w_, "lok2"), QStringLiteral("JN89PR"));
    Retype(Edit(*w_, "lokat3"), QStringLiteral("fn31pr"));
    QCOMPARE(Label(*w_, "vysl3")->text(), QStringLiteral("6610 km"));  // the pair was evaluated again
    QCOMPARE(Fake().spoken, QStringList());
  }

  void speaksOnlyWhenAskedTo_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<bool>("speaks");
    QTest::newRow("by default") << QByteArray() << false << false;
    QTest::newRow("Hlas=0") << QByteArray("[Main]\nHlas=0\n") << false << false;
    QTest::newRow("Hlas=1") << QByteArray("[Main]\nHlas=1\n") << false << true;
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
    for (const bool speaking : {false, true}) {
      OpenStill(QByteArray(), speaking);
      w_->vysledekMouseEnter();
      w_->vysledekMouseLeave();  // the by-line
      shown[speaking] << WhatTheWindowShows();
      Prepare(Edit(*w_, "lok1"), QStringLiteral("JO70GQ"));
      Retype(Edit(*w_, "lok2"), QStringLiteral("JN89PR"));
      shown[speaking] << WhatTheWindowShows();
      Retype(Edit(*w_, "lok2"), QStringLiteral("JO70P1"));
      shown[speaking] << WhatTheWindowShows();
      QCOMPARE(Fake().spoken.size(), speaking ? 2 : 0);
    }
    QCOMPARE(shown[true], shown[false]);
  }

  void hlasIsReadAndNeverWritten() {
    OpenStill(QByteArray(), true);
    w_->SaveSettings();
    QVERIFY2(!dir_->Stored().contains("Hlas"), dir_->Stored().constData());
    OpenStill("[Main]\nHlas=1\n");
    w_->SaveSettings();
    QVERIFY2(dir_->Stored().contains("Hlas=1"), dir_->Stored().constData());
  }
};

ZEMLAN_TEST_MAIN(SpeechTest)
#include "speech_test.moc"
