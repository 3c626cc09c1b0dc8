// The main window's evaluation of the locator pair, driven as a user types.
#include "colours.h"
#include "harness.h"
#include "hint_texts.h"
#include "pair_answer.h"
#include "zemlany.h"

#include <QApplication>
#include <memory>

using namespace zemlan;
using namespace zemlan::test;

// Types into the window's locator edits or clicks its clock, then compares the spelled words, the
// labels, the hint line, the focus and the selection with what the evaluation should leave there.
// Most tests put the starting texts in with Prepare and let the last Retype, Type or click set off
// the evaluation under test. Sounds, pauses and redraws go to the log behind Fake(), so beeps and
// flashing are counted there instead of being heard or seen. Where a distance or course is not
// written out, AnswerPair supplies the expected text, and the test checks just that the labels
// show it.
class EvaluationTest : public test::WindowTest {
  Q_OBJECT

 private:
  // One flash cycle has two phases and each ends in a pause of 100, so ten logged pauses mean five
  // cycles. The division drops an odd pause.
  int FlashCycles() const { return Fake().Count(QStringLiteral("pause 100")) / 2; }
  // The pair's answer as the pair itself gives it: its numbers and texts
  // belong to the pair's and the engine's tests, and the window's rows show
  // that the labels show it.
  static PairAnswer Answer(const QString& own, const QString& other) { return AnswerPair(own, other, {}); }

 private slots:
  // Qt Test runs this slot before every test row, so no row inherits texts or a log from the one
  // before. It takes the place of the base's slot of the same name, which therefore has to be
  // called here, ahead of Open().
  void init() {
    WindowTest::init();
    Open();
  }

  // A locator is spelled in five words, its two digits together as one: JO70GQ gives J, O, 70, G,
  // Q. The words follow the alphabet chosen by the language setting.
  void pairIsSpelledAndMeasured_data() {
    QTest::addColumn<bool>("czech");
    QTest::addColumn<QStringList>("own");
    QTest::addColumn<QStringList>("other");
    QTest::newRow("Czech") << true << QStringList{"Josef", "Otakar", "70", "Gustav", "Qvído"}
                           << QStringList{"Josef", "Otakar", "70", "Petr", "Otakar"};
    QTest::newRow("international") << false << QStringList{"Juliet", "Oscar", "70", "Golf", "Quebec"}
                                   << QStringList{"Juliet", "Oscar", "70", "Papa", "Oscar"};
  }
  void pairIsSpelledAndMeasured() {
    QFETCH(bool, czech);
    if (!czech) {
      // The alphabet that zemlan.ini holds applies from the first tick on.
      Open("[Language]\nLng=0\n");
      Tick(*w_);
    }
    // The other locator goes in first, so that typing the own one completes the pair and brings
    // the answer.
    Prepare(Edit(*w_, "lok2"), QStringLiteral("JO70PO"));
    Retype(Edit(*w_, "lok1"), QStringLiteral("JO70GQ"));
    QFETCH(QStringList, own);
    QCOMPARE(OwnWords(), own);
    QFETCH(QStringList, other);
    QCOMPARE(OtherWords(), other);
    QCOMPARE(Label(*w_, "vysledek")->text(), QStringLiteral("54 km"));
    QCOMPARE(w_->Hint(), QStringLiteral("  Gratuluji, obdržel jsi výsledek ..."));
    // The own locator was typed, yet the focus ends in lok2 with its text selected: the next key
    // typed there replaces the old locator.
    QCOMPARE(QApplication::focusWidget(), Edit(*w_, "lok2"));
    QCOMPARE(Edit(*w_, "lok2")->selectedText(), QStringLiteral("JO70PO"));
    QCOMPARE(Beeps(), 0);
  }

  void typedTextIsNormalised_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("locator");
    QTest::addColumn<QString>("distance");
    QTest::newRow("lower case") << "jo70gq"
                                << "JO70GQ"
                                << "54 km";
    // Unshifted, the Czech number row gives + for 1 and é for 0, so "jo+égq" is JO10GQ. That lies
    // six squares of 2° west of JO70GQ, hence 897 km instead of 54.
    QTest::newRow("Czech number row") << "jo+égq"
                                      << "JO10GQ"
                                      << "897 km";
  }
  void typedTextIsNormalised() {
    Prepare(Edit(*w_, "lok2"), QStringLiteral("JO70PO"));
    QFETCH(QString, typed);
    Retype(Edit(*w_, "lok1"), typed);
    QFETCH(QString, locator);
    QCOMPARE(Edit(*w_, "lok1")->text(), locator);
    QFETCH(QString, distance);
    QCOMPARE(Label(*w_, "vysledek")->text(), distance);
    QCOMPARE(Beeps(), 0);
  }

  void distanceAnswers_data() {
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("hint");
    const QString congratulation = QStringLiteral("  Gratuluji, obdržel jsi výsledek ...");
    QTest::newRow("far") << "JO70GQ"
                         << "FN31PR" << congratulation;
    // Equal locators are the one case here with a hint of its own; the result label is still
    // compared with the pair's answer.
    QTest::newRow("equal locators") << "JO70GQ"
                                    << "JO70GQ"
                                    << "  Lokátory jsou stejné ...";
    // These subsquares touch the north pole. Their centres are 1.25' of latitude or about 2.3 km
    // from it, where the 5' of longitude between them is some 3.4 m. The locators differ, so the
    // hint must not call them the same.
    QTest::newRow("a few metres apart") << "AR09AX"
                                        << "AR09BX" << congratulation;
  }
  void distanceAnswers() {
    QFETCH(QString, own);
    Prepare(Edit(*w_, "lok1"), own);
    QFETCH(QString, other);
    Retype(Edit(*w_, "lok2"), other);
    QCOMPARE(Label(*w_, "vysledek")->text(), Answer(own, other).result);
    QFETCH(QString, hint);
    QCOMPARE(w_->Hint(), hint);
    // After an answer the whole of lok2 stays selected, ready to be typed over.
    QCOMPARE(Edit(*w_, "lok2")->selectedText(), Edit(*w_, "lok2")->text());
    // The digit pair is the third word, and it is the same in both alphabets.
    QCOMPARE(OtherWords().at(2), other.mid(2, 2));
  }

  void courseStandsBesideADistanceOnly_data() {
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("other");
    QTest::newRow("two locators") << "JO70GQ"
                                  << "JN89PR";
    QTest::newRow("far") << "JO70GQ"
                         << "FN31PR";
    // On the Czech number row á is 8 and í is 9, so "jnáípr" is JN89PR. The raw text goes to
    // AnswerPair as well, which has to normalise it in the same way.
    QTest::newRow("lower case and the number row") << "jo70gq"
                                                   << "jnáípr";
    QTest::newRow("equal locators") << "JO70GQ"
                                    << "JO70GQ";
    // A square has 24 columns of 5', A to X. Y is one further: 24 × 5' = 2° from the western edge,
    // which is where column A of the next square, JO80, begins.
    QTest::newRow("one place under two names") << "JO70YQ"
                                               << "JO80AQ";
    // The centres are 1.25' north at 179°57.5' west and 1.25' south at 0°2.5' east, exact
    // antipodes. Each direction leads from one to the other, so no single course exists.
    QTest::newRow("opposite places") << "AJ00AA"
                                     << "JI09AX";
    QTest::newRow("invalid other locator") << "JO70GQ"
                                           << "JO70P1";
    QTest::newRow("invalid own locator") << "J070GQ"
                                         << "JN89PR";
    QTest::newRow("five characters") << "JO70GQ"
                                     << "JO70P";
  }
  // A click on the clock evaluates the pair: the big label and the course
  // label show the answer, and a pair without a course clears the course.
  void courseStandsBesideADistanceOnly() {
    QFETCH(QString, own);
    Prepare(Edit(*w_, "lok1"), own);
    QFETCH(QString, other);
    Prepare(Edit(*w_, "lok2"), other);
    // A text no answer contains, so a label that was cleared can be told from one that was never
    // written.
    Label(*w_, "azimut")->setText(QStringLiteral("before"));
    QTest::mouseClick(Label(*w_, "cas"), Qt::LeftButton);
    const PairAnswer answer = Answer(own, other);
    QCOMPARE(Label(*w_, "vysledek")->text(), answer.result);
    QCOMPARE(Label(*w_, "azimut")->text(), answer.course);
  }

  // Each answer to a wrong locator beeps once, so beeps count the evaluations. A wrong own locator
  // flashes one cycle per evaluation and a wrong other one five: two beeps go with 2 cycles in the
  // first row and with 2 × 5 = 10 in the last.
  void invalidLocatorIsAnswered_data() {
    QTest::addColumn<bool>("inOwn");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("cycles");
    // Each answer is given once more by every nested evaluation.
    QTest::newRow("own, capitals") << true << "Tvůj lok."
                                   << "JO70PO"
                                   << "J070GQ" << 2 << 2;
    QTest::newRow("other, capitals") << false << "JO70GQ"
                                     << "Jeho lok."
                                     << "JO70P1" << 1 << 5;
    QTest::newRow("other, lower case") << false << "JO70GQ"
                                       << "Jeho lok."
                                       << "jo70p1" << 2 << 10;
  }
  void invalidLocatorIsAnswered() {
    QFETCH(bool, inOwn);
    // Four results bring in the reference stations, so that an unchanged vysl3 below says
    // something about the invalid pair.
    w_->SetResultCount(4);
    QFETCH(QString, own);
    Prepare(Edit(*w_, "lok1"), own);
    QFETCH(QString, other);
    Prepare(Edit(*w_, "lok2"), other);
    TEdit* edit = inOwn ? Edit(*w_, "lok1") : Edit(*w_, "lok2");
    // Read before the typing, because the evaluation may overwrite the words.
    const QStringList untouched = inOwn ? OtherWords() : OwnWords();
    const QString resultBefore = Label(*w_, "vysl3")->text();
    QFETCH(QString, typed);
    Retype(edit, typed);

    const QStringList errors(5, QStringLiteral(" Chyba "));
    QCOMPARE(inOwn ? OwnWords() : OtherWords(), errors);
    // The own locator is dealt with first. If it is wrong, the other station's words are left
    // alone; if only the other is wrong, the own ones have already been spelled.
    if (inOwn)
      QCOMPARE(OtherWords(), untouched);
    else
      QCOMPARE(OwnWords(), (QStringList{"Josef", "Otakar", "70", "Gustav", "Qvído"}));
    // Compared with the edit and not with `typed`, since "jo70p1" is normalised on its way in.
    QCOMPARE(Label(*w_, "vysledek")->text(), edit->text());
    QCOMPARE(w_->Hint(), texts::kWrongCharacter);
    QFETCH(int, beeps);
    QCOMPARE(Beeps(), beeps);
    QFETCH(int, cycles);
    QCOMPARE(FlashCycles(), cycles);
    // The focus goes to lok2 even when the wrong locator is the own one.
    QCOMPARE(QApplication::focusWidget(), Edit(*w_, "lok2"));
    QCOMPARE(Label(*w_, "vysl3")->text(), resultBefore);
    // The flashing ends in the normal colours.
    QCOMPARE(edit->palette().color(QPalette::Text), inOwn ? colours::kBlack : colours::kRed);
    QCOMPARE(Label(*w_, "vysledek")->palette().color(QPalette::Window), colours::kCaption);
    QCOMPARE(Label(*w_, "vysledek")->palette().color(QPalette::WindowText), colours::kWhite);
  }

  // Typing into the own edit doubles the evaluations, as the "own, capitals" row shows, and lower
  // case doubles them again: 2 × 2 = 4 beeps. Each flashes the wrong other locator for five
  // cycles, 4 × 5 = 20.
  void nestedEvaluationsRepeatTheAnswer() {
    Prepare(Edit(*w_, "lok2"), QStringLiteral("JO70P1"));
    Retype(Edit(*w_, "lok1"), QStringLiteral("jo70gq"));
    QCOMPARE(Beeps(), 4);
    QCOMPARE(FlashCycles(), 20);
  }

  void flashDrawsEachPhaseBeforeItsPause() {
    Prepare(Edit(*w_, "lok2"), QStringLiteral("JO70PO"));
    Prepare(Edit(*w_, "lok1"), QStringLiteral("J070GQ"));
    QTest::mouseClick(Label(*w_, "cas"), Qt::LeftButton);  // one evaluation: one cycle for the own locator
    // A phase has to be redrawn before its pause, or it would not be on the screen while the pause
    // lasts. The last two redraws restore the normal colours and need no pause after them.
    QCOMPARE(Fake().log, (QStringList{"beep", "redraw vysledek", "redraw lok1", "pause 100", "redraw vysledek",
                                      "redraw lok1", "pause 100", "redraw vysledek", "redraw lok1"}));
    const auto& r = Fake().redraws;
    // A failed QCOMPARE leaves the test, so this also guards the indices below. Even ones are
    // vysledek and odd ones lok1, in three pairs: phase one, phase two, normal colours.
    QCOMPARE(r.size(), 6u);
    QCOMPARE(r[0].background, colours::kRed);  // vysledek, phase one
    QCOMPARE(r[0].text, colours::kWhite);
    QCOMPARE(r[1].text, colours::kRed);            // lok1, phase one
    QCOMPARE(r[2].background, colours::kCaption);  // vysledek, phase two
    QCOMPARE(r[2].text, colours::kRed);
    QCOMPARE(r[3].text, colours::kWindow);  // lok1 invisible
    QCOMPARE(r[4].text, colours::kWhite);
    QCOMPARE(r[5].text, colours::kBlack);
  }

  void overlongOwnLocatorIsKept() {
    Prepare(Edit(*w_, "lok2"), QStringLiteral("JO70PO"));
    Prepare(Edit(*w_, "lok1"), QStringLiteral("JO70GQ"));
    Edit(*w_, "lok1")->setFocus();
    // Moves the cursor to the end and drops the selection, so that X is appended as a seventh
    // character instead of replacing the locator.
    Edit(*w_, "lok1")->end(false);
    Type(Edit(*w_, "lok1"), QStringLiteral("X"));
    QCOMPARE(Edit(*w_, "lok1")->text(), QStringLiteral("JO70GQX"));
    QCOMPARE(Beeps(), 1);
    QCOMPARE(w_->Hint(), texts::kTooLong);
    // Since the overlong text was kept, one Backspace makes it six characters again, and that
    // alone evaluates the pair.
    QTest::keyClick(Edit(*w_, "lok1"), Qt::Key_Backspace);
    QCOMPARE(Label(*w_, "vysledek")->text(), QStringLiteral("54 km"));
    QCOMPARE(QApplication::focusWidget(), Edit(*w_, "lok2"));
  }

  // Unlike the own locator, the other one is thrown away when a seventh character comes; the beep
  // and the hint are the same for both.
  void overlongOtherLocatorIsEmptied() {
    Prepare(Edit(*w_, "lok1"), QStringLiteral("JO70GQ"));
    Prepare(Edit(*w_, "lok2"), QStringLiteral("JO70PO"));
    Edit(*w_, "lok2")->end(false);
    Type(Edit(*w_, "lok2"), QStringLiteral("X"));
    QCOMPARE(Edit(*w_, "lok2")->text(), QString());
    QCOMPARE(Beeps(), 1);
    QCOMPARE(w_->Hint(), texts::kTooLong);
  }

  void promptAsksForTheOtherLocator_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("hint");
    QTest::newRow("capitals") << "JO70GQ" << QString();
    // The outer evaluation still works on its copy of the design text.
    QTest::newRow("lower case") << "jo70gq" << texts::kSixCharacters;
  }
  // With only the own locator given, the result label names it, the old course is cleared and lok2
  // asks for the other one. No beep sounds, because a missing locator is not an error.
  void promptAsksForTheOtherLocator() {
    QFETCH(QString, typed);
    Label(*w_, "azimut")->setText(QStringLiteral("before"));
    Retype(Edit(*w_, "lok1"), typed);
    QCOMPARE(Label(*w_, "vysledek")->text(), QStringLiteral("z JO70GQ"));
    QCOMPARE(Label(*w_, "azimut")->text(), QString());
    QCOMPARE(Edit(*w_, "lok2")->text(), QStringLiteral("piš sem"));
    QCOMPARE(Edit(*w_, "lok2")->selectedText(), QStringLiteral("piš sem"));
    QCOMPARE(QApplication::focusWidget(), Edit(*w_, "lok2"));
    QFETCH(QString, hint);
    QCOMPARE(w_->Hint(), hint);
    QCOMPARE(Beeps(), 0);
    // The prompt is selected, so the first character typed replaces it whole and need not be
    // preceded by deleting.
    Type(Edit(*w_, "lok2"), QStringLiteral("P"));
    QCOMPARE(Edit(*w_, "lok2")->text(), QStringLiteral("P"));
  }

  void clockClickWithIncompletePair() {
    Prepare(Edit(*w_, "lok2"), QStringLiteral("JO70GQ"));
    Prepare(Edit(*w_, "lok1"), QStringLiteral("JO70PO"));
    // Taken while both locators are complete; the click on the incomplete pair must leave these
    // words standing.
    const QStringList words = OwnWords() + OtherWords();
    Prepare(Edit(*w_, "lok2"), QStringLiteral("JO70P"));
    Prepare(Edit(*w_, "lok1"), QStringLiteral("jo70gq"));
    QTest::mouseClick(Label(*w_, "cas"), Qt::LeftButton);
    // The own locator is put into capitals even though the five characters of the other one stop
    // the evaluation short of an answer.
    QCOMPARE(Edit(*w_, "lok1")->text(), QStringLiteral("JO70GQ"));
    QCOMPARE(Label(*w_, "vysledek")->text(), QStringLiteral("6 znaků"));
    QCOMPARE(w_->Hint(), texts::kSixCharacters);
    QCOMPARE(OwnWords() + OtherWords(), words);
    QCOMPARE(Beeps(), 0);
  }

  // Results are in the order vysl3, vysl4, vysl5. A plain "0" is the text set beforehand and means
  // the row was not computed, while "0 km" is a computed answer. A count of 2 fills just vysl4, 3
  // fills vysl3 and vysl5, and 4 fills the three of them.
  void referenceStationsFollowTheResultCount_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("results");
    QTest::newRow("1") << 1 << QStringList{"0", "0", "0"};
    QTest::newRow("2") << 2 << QStringList{"0", "0 km", "0"};
    QTest::newRow("3") << 3 << QStringList{"6388 km", "0", "0 km"};
    QTest::newRow("4") << 4 << QStringList{"6388 km", "0 km", "0 km"};
    QTest::newRow("0") << 0 << QStringList{"0", "0", "0"};
  }
  void referenceStationsFollowTheResultCount() {
    QFETCH(int, count);
    w_->SetResultCount(count);
    Prepare(Edit(*w_, "lokat3"), QStringLiteral("FN31PR"));
    // Shows that the distances are measured from lok2: from there it is 0 km, whereas from lok1,
    // JO70PO, it would be 54 km.
    Prepare(Edit(*w_, "lokat4"), QStringLiteral("JO70GQ"));  // the other station's own locator
    // Not a locator; its row gets "0 km" when it is computed.
    Prepare(Edit(*w_, "lokat5"), QStringLiteral("Chyba"));
    for (TLabel* result : {Label(*w_, "vysl3"), Label(*w_, "vysl4"), Label(*w_, "vysl5")})
      result->setText(QStringLiteral("0"));
    Prepare(Edit(*w_, "lok1"), QStringLiteral("JO70PO"));
    Retype(Edit(*w_, "lok2"), QStringLiteral("JO70GQ"));
    QFETCH(QStringList, results);
    QCOMPARE(Texts({"vysl3", "vysl4", "vysl5"}), results);
  }

  void referenceStationsWaitForAValidPair() {
    w_->SetResultCount(4);
    for (TLabel* result : {Label(*w_, "vysl3"), Label(*w_, "vysl4"), Label(*w_, "vysl5")})
      result->setText(QStringLiteral("0"));
    Prepare(Edit(*w_, "lok1"), QStringLiteral("JO70PO"));
    // The digit in the last place makes the pair invalid, so even with a count of 4 the three
    // results keep their "0".
    Retype(Edit(*w_, "lok2"), QStringLiteral("JO70G1"));
    QCOMPARE(Texts({"vysl3", "vysl4", "vysl5"}), (QStringList{"0", "0", "0"}));
  }

  void editsFilterWhatIsTyped() {
    // Locator edits turn letters into capitals, ž included although no locator contains it; the
    // call sign edit below keeps the case as typed.
    Retype(Edit(*w_, "lokat3"), QStringLiteral("jo7ž"));
    QCOMPARE(Edit(*w_, "lokat3")->text(), QStringLiteral("JO7Ž"));
    Retype(Edit(*w_, "volacka3"), QStringLiteral("ok1abc"));
    QCOMPARE(Edit(*w_, "volacka3")->text(), QStringLiteral("ok1abc"));
    // Characters without a Windows-1250 code are not taken.
    Retype(Edit(*w_, "exped"), QStringLiteral("Expedice Ж ✓ €"));
    // Ж and ✓ are dropped but the spaces around them stay, which leaves three in a row. The euro
    // sign has a code in Windows-1250 and is kept.
    QCOMPARE(Edit(*w_, "exped")->text(), QStringLiteral("Expedice   €"));
    // A text set by the program stays as it is set.
    Edit(*w_, "lokat3")->SetText(QStringLiteral("jo7"));
    QCOMPARE(Edit(*w_, "lokat3")->text(), QStringLiteral("jo7"));
    Edit(*w_, "lokat3")->end(false);
    Type(Edit(*w_, "lokat3"), QStringLiteral("q"));
    // Only the typed character is capitalised; the "jo" set by the program stays in lower case.
    QCOMPARE(Edit(*w_, "lokat3")->text(), QStringLiteral("jo7Q"));
    // What is typed is found at the cursor, also beside the same character.
    Edit(*w_, "lokat3")->SetText(QStringLiteral("jo7q"));
    Edit(*w_, "lokat3")->setCursorPosition(3);
    Type(Edit(*w_, "lokat3"), QStringLiteral("q"));
    // Comparing the old text with the new could not tell which q was added. The cursor can: the
    // new one is the fourth character, and only that becomes a capital.
    QCOMPARE(Edit(*w_, "lokat3")->text(), QStringLiteral("jo7Qq"));
  }

  // A character that Windows-1250 cannot hold is refused whole: the text, its
  // selection and the window's answers stay as they were.
  void refusedCharacterChangesNothing() {
    Prepare(Edit(*w_, "lok2"), QStringLiteral("JO70PO"));
    // Seven characters are already too long, so a refused key that still set off an evaluation
    // would give itself away by a beep.
    Prepare(Edit(*w_, "lok1"), QStringLiteral("JO70GQX"));
    Edit(*w_, "lok1")->setFocus();
    Edit(*w_, "lok1")->end(false);
    const QString hint = w_->Hint();
    Type(Edit(*w_, "lok1"), QStringLiteral("ø"));
    QCOMPARE(Edit(*w_, "lok1")->text(), QStringLiteral("JO70GQX"));
    QCOMPARE(Beeps(), 0);
    QCOMPARE(w_->Hint(), hint);

    Retype(Edit(*w_, "lok2"), QStringLiteral("JN89PR"));
    QCOMPARE(Edit(*w_, "lok2")->selectedText(), QStringLiteral("JN89PR"));
    // Drops what the typing of JN89PR may have logged, so the beeps below belong to the refused
    // characters alone. The marker hint set next would likewise be overwritten by a new answer.
    Fake().Clear();
    w_->SetHintInTwoSteps(QStringLiteral("  untouched"));
    Type(Edit(*w_, "lok2"), QStringLiteral("ø✓"));
    QCOMPARE(Edit(*w_, "lok2")->text(), QStringLiteral("JN89PR"));
    QCOMPARE(w_->Hint(), QStringLiteral("  untouched"));
    QCOMPARE(Beeps(), 0);
  }

  // Writing back the text an edit already holds leaves the selection, the
  // cursor and the undo history as the user left them.
  void writingAnEditsOwnTextChangesNothing() {
    Prepare(Edit(*w_, "lok1"), QStringLiteral("JO70GQ"));
    Retype(Edit(*w_, "lok2"), QStringLiteral("JO70P1"));
    QTest::mouseClick(Label(*w_, "cas"), Qt::LeftButton);
    Fake().Clear();
    // Had the second evaluation lost the selection, J would be appended instead, and the seven
    // characters would beep and empty the edit.
    Type(Edit(*w_, "lok2"), QStringLiteral("J"));  // replaces the selected answer
    QCOMPARE(Edit(*w_, "lok2")->text(), QStringLiteral("J"));
    QCOMPARE(Beeps(), 0);

    Retype(Edit(*w_, "lokat3"), QStringLiteral("JO70PO"));
    // Backspace at 3 removes the 7 and leaves the cursor at 2; typing 7 brings it back to 3.
    // Writing the text back with QLineEdit::setText would put the cursor at the end, 6, and clear
    // the undo history.
    Edit(*w_, "lokat3")->setCursorPosition(3);
    QTest::keyClick(Edit(*w_, "lokat3"), Qt::Key_Backspace);
    Type(Edit(*w_, "lokat3"), QStringLiteral("7"));
    QCOMPARE(Edit(*w_, "lokat3")->text(), QStringLiteral("JO70PO"));
    QCOMPARE(Edit(*w_, "lokat3")->cursorPosition(), 3);
    QVERIFY(Edit(*w_, "lokat3")->isUndoAvailable());
  }

  void tabVisitsTheEditsInDesignOrder() {
    // Four results are set first so that the edits of the three reference stations take part in
    // the tab order.
    w_->SetResultCount(4);
    Edit(*w_, "exped")->setFocus();
    QStringList visited;
    // Nine edits and ten steps: the tenth name must be exped again, which shows that the order
    // closes into a ring.
    for (int i = 0; i < 10; ++i) {
      visited << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, (QStringList{"exped", "lokat5", "volacka5", "volacka3", "lokat3", "volacka4", "lokat4", "lok1",
                                   "lok2", "exped"}));
  }

  void controlsCarryTheirNames() {
    for (const char* name :
         {"stat1", "exped", "vysledek", "lok1", "lok2", "cas", "L16", "azimut", "PanelSpodekCentr"}) {
      QWidget* control = w_->findChild<QWidget*>(QString::fromLatin1(name));
      // Leaves the test with the missing name before the null pointer is used on the next line.
      QVERIFY2(control != nullptr, name);
      QCOMPARE(control->accessibleDescription(), QString::fromLatin1(name));
    }
  }
};

ZEMLAN_TEST_MAIN(EvaluationTest)
#include "evaluation_test.moc"
