// The options dialog, the clock's deferred start-up and the hint line.
#include "club.h"
#include "form2.h"
#include "harness.h"
#include "hint_texts.h"
#include "ini_file.h"
#include "zemlany.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <memory>

using namespace zemlan;
using namespace zemlan::test;

// Two clocks take part, the main window's and the dialog's own. Both are stopped, and a test moves
// them on by calling Tick(), so the state before the first tick can be examined as well.
class StartupTest : public test::WindowTest {
  Q_OBJECT

 private:
  // Null until Start() is called. A second Start() in the same test replaces the pointer together
  // with the window, so nothing found in the old dialog may be used after it.
  TForm2* dialog_ = nullptr;

  void Store(const QByteArray& content) { dir_->Store(content); }
  // Starts the program as main() does; the test drives the ticks.
  void Start() {
    // The order matters: the dialog is attached and its timer stopped before the window is shown,
    // so that no tick of a real timer can run ahead of the test.
    Create(std::nullopt, Clock::Stopped);
    dialog_ = new TForm2(w_.get(), *w_);
    w_->SetDialog(dialog_);
    Find<QTimer>(*dialog_, "Timer1")->stop();
    Show();
  }
  // One tick of both clocks, as main() starts them.
  void Tick() {
    // The names need the test:: prefix, because this member hides the free function Tick. The
    // dialog's clock comes first.
    test::Tick(*dialog_);
    test::Tick(*w_);
  }

 private slots:

  void firstStartWithoutSettings() {
    Start();
    // Until the first tick the window stands in its design state: the clock at zero and the focus
    // on the expedition line.
    QCOMPARE(Label(*w_, "cas")->text(), QStringLiteral("00:00:00"));
    QCOMPARE(QApplication::focusWidget(), Edit(*w_, "exped"));
    QVERIFY(w_->Hint().startsWith(QStringLiteral("  Sem si můžeš vložit")));
    Tick();
    QCOMPARE(Label(*w_, "cas")->text(), QStringLiteral("12:34:56"));
    QCOMPARE(Edit(*w_, "lok1")->text(), QStringLiteral("JO70GQ"));
    QCOMPARE(Edit(*w_, "lok2")->text(), QStringLiteral("JO70PO"));
    // The tick fills in the default pair and evaluates it at once, which gives 54 km.
    QCOMPARE(Label(*w_, "vysledek")->text(), QStringLiteral("54 km"));
    // The letters of JO70GQ become words, but 70 stays together as one number.
    QCOMPARE(OwnWords(), (QStringList{"Josef", "Otakar", "70", "Gustav", "Qvído"}));
    QCOMPARE(Fake().Count("beep"), 0);
    QVERIFY(dialog_->isVisible());
    QVERIFY(Find<QRadioButton>(*dialog_, "RB1")->isChecked());
    QVERIFY(Find<QCheckBox>(*dialog_, "CBSTART")->isChecked());
    QVERIFY(Find<QRadioButton>(*dialog_, "v1")->isChecked());
    // Showing defaults is no reason to write them; the file appears only with a save.
    QVERIFY(!QFile::exists(dir_->file()));
  }

  // Shown and hidden within one tick, a dialog can stay on screen as an
  // empty frame (xfwm4): one that closes itself at start is never shown.
  void aDialogClosingItselfAtStartIsNeverShown() {
    Store("[Language]\nStart=1\n");
    Start();
    Tick();
    QVERIFY(!dialog_->isVisible());
    // Qt gives a top-level widget its native window when it is first shown, so a null handle
    // proves more than isVisible(): the dialog was not shown even for a moment.
    QCOMPARE(dialog_->windowHandle(), nullptr);  // never given a window of its own
    QTest::mouseDClick(Label(*w_, "cas"), Qt::LeftButton);
    QVERIFY(dialog_->isVisible());
  }

  void dialogIsCentredOverTheMainWindow() {
    Start();
    Tick();
    const QMargins frame = kWindowFrame;
    const int outerWidth = dialog_->width() + frame.left() + frame.right();
    // With the window at 10 and 592 wide, a dialog 400 wide overall would start at 10 + (592 -
    // 400) / 2 = 106. One 700 wide would come to -44 and is held at 0. Subtracting the frame turns
    // the content's position into that of the outer edge.
    QCOMPARE(dialog_->geometry().x() - frame.left(), std::max(0, w_->Left() + (w_->OuterWidth() - outerWidth) / 2));
  }

  // "O K" stores what the window shows with the options, so that the
  // start-up it re-arms loses nothing the operator typed or moved.
  void okWritesTheOptionsAndStartsAgain() {
    // The stored locator differs from the one typed later, so the test can tell which of the two
    // the second start-up took.
    Store("[Locator]\nLoc1=JN89PR\n");
    Start();
    Tick();
    QTest::mouseClick(Find<QRadioButton>(*dialog_, "RB2"), Qt::LeftButton);
    QTest::mouseClick(Find<QRadioButton>(*dialog_, "v4"), Qt::LeftButton);
    Find<QCheckBox>(*dialog_, "CBSTART")->setChecked(false);
    w_->SetLeft(300);
    test::Retype(Edit(*w_, "lok1"), QStringLiteral("JO65AB"));
    Edit(*w_, "volacka3")->SetText(QStringLiteral("OK1XYZ"));
    Edit(*w_, "exped")->SetText(QStringLiteral("Sněžka"));
    QTest::mouseClick(Find<QPushButton>(*dialog_, "Button1"), Qt::LeftButton);
    QVERIFY(!dialog_->isVisible());
    // OK sets the start-up going again, so the next tick reads the file that was just written.
    QVERIFY(!w_->startupDone());
    QCOMPARE(Key("Language", "Lng"), std::string("0"));
    QCOMPARE(Key("Language", "Start"), std::string("0"));
    QCOMPARE(Key("pocet", "vysledku"), std::string("4"));
    // The typed locator is in the file before the tick. Had only the options been stored, the tick
    // would bring back JN89PR.
    QCOMPARE(Key("Locator", "Loc1"), std::string("JO65AB"));
    Tick();
    QCOMPARE(w_->resultCount(), 4);
    QVERIFY(!Panel(*w_, "PanelVysl3")->isHidden());
    QCOMPARE(w_->Left(), 300);
    QCOMPARE(Edit(*w_, "lok1")->text(), QStringLiteral("JO65AB"));
    QCOMPARE(Edit(*w_, "volacka3")->text(), QStringLiteral("OK1XYZ"));
    QCOMPARE(Edit(*w_, "exped")->text(), QStringLiteral("Sněžka"));
    QVERIFY(dialog_->isVisible());  // the box was cleared
    // The setting has already changed, but the words follow only at the next evaluation, which the
    // click on the clock brings about.
    QVERIFY(!w_->czechSpelling());
    QCOMPARE(OwnWords().at(0), QStringLiteral("Josef"));  // this tick still spells in Czech
    QTest::mouseClick(Label(*w_, "cas"), Qt::LeftButton);
    QCOMPARE(OwnWords().at(0), QStringLiteral("Juliet"));
  }

  void storedOptionsFillTheDialog_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("czech");
    QTest::addColumn<bool>("closeAtStart");
    QTest::addColumn<int>("count");
    // Counts outside 1 to 4 choose the first button. With no [Language] section the dialog is
    // Czech and closes at start.
    QTest::newRow("count 0") << QByteArray("[pocet]\nvysledku=0\n") << true << true << 1;
    QTest::newRow("count 5") << QByteArray("[pocet]\nvysledku=5\n") << true << true << 1;
    QTest::newRow("count 9") << QByteArray("[pocet]\nvysledku=9\n") << true << true << 1;
    QTest::newRow("count 3") << QByteArray("[pocet]\nvysledku=3\n") << true << true << 3;
    QTest::newRow("English, stays") << QByteArray("[Language]\nLng=0\nStart=0\n") << false << false << 1;
  }
  void storedOptionsFillTheDialog() {
    QFETCH(QByteArray, file);
    Store(file);
    Start();
    // Only the dialog's clock is moved on, since the options are all that this test looks at.
    test::Tick(*dialog_);
    QTEST(Find<QRadioButton>(*dialog_, "RB1")->isChecked(), "czech");
    QCOMPARE(Find<QRadioButton>(*dialog_, "RB2")->isChecked(), !Find<QRadioButton>(*dialog_, "RB1")->isChecked());
    QTEST(Find<QCheckBox>(*dialog_, "CBSTART")->isChecked(), "closeAtStart");
    QRadioButton* const counts[] = {Find<QRadioButton>(*dialog_, "v1"), Find<QRadioButton>(*dialog_, "v2"),
                                    Find<QRadioButton>(*dialog_, "v3"), Find<QRadioButton>(*dialog_, "v4")};
    QFETCH(int, count);
    // The buttons are numbered from 1 and the array from 0.
    QVERIFY(counts[count - 1]->isChecked());
    Find<QPushButton>(*dialog_, "Button1")->click();
    // OK writes what the buttons show, so a stored 0, 5 or 9 turns into 1.
    QCOMPARE(Key("pocet", "vysledku"), std::to_string(count));
  }

  // Before its first tick the dialog has not read any options. Its design state has RB1 and
  // CBSTART clear, so OK writes 0 for both keys, whereas after a tick without a file both are
  // checked.
  void okBeforeTheFirstTickWritesTheDesign() {
    Start();
    dialog_->show();
    QTest::mouseClick(Find<QPushButton>(*dialog_, "Button1"), Qt::LeftButton);
    QCOMPARE(Key("Language", "Lng"), std::string("0"));
    QCOMPARE(Key("Language", "Start"), std::string("0"));
    QCOMPARE(Key("pocet", "vysledku"), std::string("1"));
  }

  void refusedWriteLeavesTheDialogOpen() {
    Start();
    Tick();
    // The folder is made only after the tick, so the start-up is undisturbed and the refusal hits
    // the save alone.
    QVERIFY(QDir().mkpath(dir_->file()));
    QTest::mouseClick(Find<QPushButton>(*dialog_, "Button1"), Qt::LeftButton);
    QCOMPARE(Fake().errors, QStringList{QStringLiteral("Volby se nepodařilo uložit.\nTýká se: %1\nDůvod: na tom "
                                                       "místě není obyčejný soubor, ale složka, zařízení, roura nebo "
                                                       "socket.")
                                            .arg(dir_->file())});
    QVERIFY(dialog_->isVisible());
    // A save that failed must not set the start-up going again.
    QVERIFY(w_->startupDone());
  }

  void closeAtStartShowsAndHidesInOneTick() {
    Store("[Language]\nStart=1\nLng=0\n");
    Start();
    Tick();
    QVERIFY(!dialog_->isVisible());
    // The words of the first tick are Czech; the stored alphabet applies from the next evaluation.
    QCOMPARE(OwnWords().at(0), QStringLiteral("Josef"));
    // Closing at start only keeps the dialog away at the beginning; a double click on the clock
    // still opens it.
    QTest::mouseDClick(Label(*w_, "cas"), Qt::LeftButton);
    QVERIFY(dialog_->isVisible());
  }

  // Before the first tick the edits hold their design texts, not the stored
  // locators, and those must survive a close.
  void closingBeforeTheFirstTickKeepsTheStoredLocators() {
    Store("[Locator]\nLoc1=JN89PR\nLoc2=FN31PR\n");
    Start();
    QCOMPARE(Edit(*w_, "lok1")->text(), QStringLiteral("Tvůj lok."));
    w_->close();
    w_->FormDestroy();
    QCOMPARE(Key("Locator", "Loc1"), std::string("JN89PR"));
    QCOMPARE(Key("Locator", "Loc2"), std::string("FN31PR"));
    // Only the locators are held back before the first tick. The call sign is in its edit from the
    // creation on, and so it is stored.
    QCOMPARE(Key("Volacka", "Volacka3"), std::string("Zorbek QZ-7"));

    // Once shown, what the edits hold is stored.
    Start();
    Tick();
    Edit(*w_, "lok2")->SetText(QStringLiteral("JO70PO"));
    w_->FormDestroy();
    QCOMPARE(Key("Locator", "Loc2"), std::string("JO70PO"));
  }

  void hintsExplainTheWindow() {
    Start();
    // A hint is already standing when the pointer arrives, and the label's own hint must replace
    // it.
    w_->SetHintInTwoSteps(texts::kTooLong);
    Enter(Label(*w_, "vysledek"));
    QCOMPARE(w_->Hint(), QStringLiteral("  Při stisknutém tlačítku myši můžeš přemísťovat celé okno"));
    Leave(Label(*w_, "vysledek"));
    // Leaving a label brings the by-line, not the hint that stood before.
    QCOMPARE(w_->Hint(), TZemlany::ByLine());
    Enter(Label(*w_, "cas"));
    QCOMPARE(w_->Hint(), QStringLiteral("  Dvojklikni na hodiny ..."));
    Leave(Label(*w_, "cas"));
    QCOMPARE(w_->Hint(), TZemlany::ByLine());
    // The dialog has no hint line of its own: its labels write into the main window's.
    Enter(Label(*dialog_, "Label1"));
    QCOMPARE(w_->Hint(), QStringLiteral("  Klikni pro otevření prohlížeče a návštěvu stránek CB klubu Zbrdlov ..."));
    Leave(Label(*dialog_, "Label1"));
    QCOMPARE(w_->Hint(), QStringLiteral("  Vizitku zavřeš kliknutím na OK ..."));
    Edit(*w_, "lok1")->setFocus();
    // The hint of the expedition line must also come when the keyboard brings the focus there,
    // without any pointer.
    QTest::keyClick(Edit(*w_, "lok1"), Qt::Key_Tab, Qt::ShiftModifier);  // back to the expedition line
    QVERIFY(w_->Hint().startsWith(QStringLiteral("  Sem si můžeš vložit")));
  }

  // A real double click: press, release, the double-click event, release.
  static void DoubleClick(QWidget* label) {
    QTest::mousePress(label, Qt::LeftButton);
    QTest::mouseRelease(label, Qt::LeftButton);
    QTest::mouseDClick(label, Qt::LeftButton);
    QTest::mouseRelease(label, Qt::LeftButton);
  }

  void doubleClickIsOneClickThenTheDoubleClick() {
    Start();
    Tick();
    Edit(*w_, "lok2")->SetText(QStringLiteral("JO70P1"));
    dialog_->hide();
    // What the start-up and the edit caused is forgotten, so the counts below belong to the double
    // click alone.
    Fake().Clear();
    DoubleClick(Label(*w_, "cas"));
    // The first press is an ordinary click and evaluates the faulty JO70P1. The double click
    // itself only opens the dialog: a second evaluation would make it two beeps and 20 pauses.
    QCOMPARE(Fake().Count("beep"), 1);
    QCOMPARE(Fake().Count("pause 100"), 10);  // five flash cycles of one evaluation
    QVERIFY(dialog_->isVisible());
    DoubleClick(Label(*dialog_, "Label1"));
    QCOMPARE(Fake().opened, QStringList{club::Url()});
  }

  void clubAndAuthorLinks() {
    Start();
    QTest::mouseClick(Label(*dialog_, "Label1"), Qt::LeftButton);
    QTest::mouseClick(Label(*dialog_, "Label2"), Qt::LeftButton);
    // The list is compared in order, the club's page first and the mail link second.
    QCOMPARE(Fake().opened, (QStringList{club::Url(), MailLink(club::AuthorMail()).toString(QUrl::FullyEncoded)}));
  }

  void mailLinkEncodesTheAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("link");
    QTest::newRow("plain") << "zorbek@example.cz"
                           << "mailto:zorbek@example.cz?subject=ZEMLANY";
    // Left as they are, # would begin a fragment and ? the query, and the rest of the address
    // would be lost. The percent sign itself becomes %25.
    QTest::newRow("# ? % /") << "a#b?c%d/e@example.cz"
                             << "mailto:a%23b%3Fc%25d%2Fe@example.cz?subject=ZEMLANY";
    QTest::newRow("quoted, with a blank") << "\"a b\"@example.cz"
                                          << "mailto:%22a%20b%22@example.cz?subject=ZEMLANY";
    QTest::newRow("& and =") << "a&b=c@example.cz"
                             << "mailto:a%26b%3Dc@example.cz?subject=ZEMLANY";
    // Letters outside ASCII are encoded as UTF-8, two bytes each here: ž is C5 BE and ť is C5 A5.
    QTest::newRow("non-ASCII") << "žluť@example.cz"
                               << "mailto:%C5%BElu%C5%A5@example.cz?subject=ZEMLANY";
  }
  void mailLinkEncodesTheAddress() {
    QFETCH(QString, address);
    const QUrl link = MailLink(address);
    QTEST(link.toString(QUrl::FullyEncoded), "link");
    // path() decodes by default, so this checks the way back as well: no part of the address has
    // slipped into the query or the fragment.
    QCOMPARE(link.path(), address);  // read back, the address is whole
  }

  void diagnosticLine() {
    Store("[pocet]\nvysledku=4\n");
    Start();
    // The size is checked first because the diagnostic line quotes it: 584 and 410 appear again in
    // the text below.
    QCOMPARE(w_->size(), QSize(584, 410));
    QTest::mouseClick(Label(*w_, "vysl5"), Qt::LeftButton);
    QCOMPARE(w_->Hint(), QStringLiteral("DEBUG INFO : šířka plochy = 1024 x výška  plochy = 738 šířka okna :584 "
                                        "vyška okna = 410 a měla by být =420"));
  }

  void draggingTheDistanceMovesTheWindow() {
    Start();
    QTest::mouseMove(Label(*w_, "vysledek"), {10, 10});
    QTest::mousePress(Label(*w_, "vysledek"), Qt::RightButton, {}, {10, 10});
    QTest::mouseMove(Label(*w_, "vysledek"), {30, 30});
    // Dragging with the right button must not move the window.
    QCOMPARE(Fake().Count("system move Zemlany"), 0);
    QTest::mouseRelease(Label(*w_, "vysledek"), Qt::RightButton, {}, {30, 30});
    // The window system is asked once per press, however many moves follow.
    for (int press = 1; press <= 2; ++press) {
      // Shift is held to show that a modifier does not stop the move.
      QTest::mousePress(Label(*w_, "vysledek"), Qt::LeftButton, Qt::ShiftModifier, {10, 10});
      QTest::mouseMove(Label(*w_, "vysledek"), {40, 40});
      QTest::mouseMove(Label(*w_, "vysledek"), {50, 50});
      // The count goes up by one with each press, so it equals the number of the press although
      // two moves follow every time.
      QCOMPARE(Fake().Count("system move Zemlany"), press);
      QTest::mouseRelease(Label(*w_, "vysledek"), Qt::LeftButton, {}, {50, 50});
    }
    // Where the window system cannot move it, the window follows the pointer itself.
    Fake().systemMove = false;
    const QPoint before = w_->geometry().topLeft();
    QTest::mousePress(Label(*w_, "vysledek"), Qt::LeftButton, {}, {10, 10});
    QTest::mouseMove(Label(*w_, "vysledek"), {20, 20});
    QTest::mouseMove(Label(*w_, "vysledek"), {50, 40});
    QTest::mouseRelease(Label(*w_, "vysledek"), Qt::LeftButton, {}, {50, 40});
    // The expected shift is the way from the first move to the second, 50 - 20 = 30 and 40 - 20 =
    // 20. Measured from the press at 10,10 it would be 40,30.
    QCOMPARE(w_->geometry().topLeft(), before + QPoint(30, 20));
  }
};

ZEMLAN_TEST_MAIN(StartupTest)
#include "startup_test.moc"
