// The window's layouts by the result count and its proportions on the desktop.
#include "harness.h"
#include "zemlany.h"

#include <QFile>
#include <QScreen>
#include <memory>

using namespace zemlan;
using namespace zemlan::test;

// Each private slot opens the main window on chosen settings and desktop, then checks the
// geometry, texts and beeps that result. Qt Test runs a slot once for each row of its matching
// _data slot, with the base's init() and cleanup() around each row, so no row sees another's
// window or settings. Settings and the fake desktop are put in place before the window is created,
// because construction reads them. After that a test drives the window by resizing, typing, ticks
// or setters and reads controls by their design names.
class LayoutTest : public test::WindowTest {
  Q_OBJECT

 private:
  // Replaces the whole file, so sections from an earlier call are gone. A window already open
  // takes it up only when it next loads its settings.
  void Store(const QByteArray& content) { dir_->Store(content); }
  // The main window on what Store() wrote, shown.
  TZemlany* Shown() {
    // No settings are passed, which leaves the file as Store() wrote it, or absent if Store() was
    // not called.
    Open();
    // The fixture keeps ownership: the pointer holds until the next Open() or Create(), or until
    // cleanup().
    return w_.get();
  }
  static QStringList Results(const TZemlany& w) {
    return {Label(w, "vysl3")->text(), Label(w, "vysl4")->text(), Label(w, "vysl5")->text()};
  }
  // Asks for each panel's own hidden flag, not isVisible(), which would also be false for a shown
  // panel inside a hidden parent. The order is left, centre, right, then the whole band, and the
  // expected lists depend on it.
  static QList<bool> Stations(const TZemlany& w) {
    return {!Panel(w, "PanelVysl3")->isHidden(), !Panel(w, "PanelSpodekCentr")->isHidden(),
            !Panel(w, "PanelVysl5")->isHidden(), !Panel(w, "PanelSpodekAll")->isHidden()};
  }

 private slots:
  void clientAreaTakesTheDesktopsProportions_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("side");
    // The window is 584 wide: 584 / 2 = 292, and in the next row 584 / 3 = 194 with the remainder
    // dropped.
    QTest::newRow("3: halves") << 3 << 292;
    QTest::newRow("4: thirds") << 4 << 194;
  }
  void clientAreaTakesTheDesktopsProportions() {
    QFETCH(int, count);
    Store("[pocet]\nvysledku=" + QByteArray::number(count) + "\n");
    auto w = Shown();
    QCOMPARE(w->size(), QSize(584, 410));
    QCOMPARE(Label(*w, "vysledek")->font().pixelSize(), 160);
    QTEST(Panel(*w, "PanelVysl3")->width(), "side");
    QTEST(Panel(*w, "PanelVysl5")->width(), "side");
  }

  void wideDesktopLeavesTheDistanceItsBand() {
    // Set before Shown(), since the start-up size comes from this area. The same 584 width gets a
    // height of 310 here and 410 on the default desktop.
    Fake().workArea = {0, 0, 1920, 1040};
    Store("[pocet]\nvysledku=4\n");
    auto w = Shown();
    QCOMPARE(w->height(), 310);
    QCOMPARE(Panel(*w, "PanelBigVzdalenost")->height(), 66);
    // The bands stack from top to bottom, the status bar last.
    QCOMPARE(Panel(*w, "PanelVstupyHodiny")->y(), 30 + 66);
    QCOMPARE(Panel(*w, "PanelSlovaAll")->y(), 30 + 66 + 50);
    // The band starts at 202 and the status bar at 310 - 19 = 291, which leaves 89 pixels for the
    // stations.
    QCOMPARE(Panel(*w, "PanelSpodekAll")->y(), 30 + 66 + 50 + 56);
    QCOMPARE(Find<QStatusBar>(*w, "stat1")->y(), 310 - 19);
  }

  void heightFollowsTheWidthOnly() {
    auto w = Shown();
    // 579 is one below the least width, so it becomes 580. The height asked for is dropped and
    // worked out from the width, giving 407.
    w->resize(579, 410);
    QCOMPARE(w->size(), QSize(580, 407));
    w->resize(580, 600);  // dragging the bottom edge alone
    QCOMPARE(w->size(), QSize(580, 407));
    w->resize(800, 407);
    QCOMPARE(w->size(), QSize(800, 561));
    QCOMPARE(Label(*w, "vysledek")->font().pixelSize(), 220);
  }

  void everyCountFollowsAnyOther() {
    auto w = Shown();
    // Row count - 1 holds the panels for that count, in the order of Stations(). Two results use
    // the centre panel alone, three the outer pair, four all of them.
    const QList<QList<bool>> expected{
        {false, false, false, false}, {false, true, false, true}, {true, false, true, true}, {true, true, true, true}};
    // Starting from the single result of a window without settings, this steps up and down by one,
    // two and three, so panels left over from a larger or smaller layout would show.
    for (int count : {4, 1, 3, 2, 4, 2, 1}) {
      w->SetResultCount(count);
      QCOMPARE(Stations(*w), expected[count - 1]);
      const int bottom = w->height();
      // QRect::bottom() is the last row inside the rectangle, so the edge where the next band
      // begins is one more.
      QCOMPARE(Find<QStatusBar>(*w, "stat1")->geometry().bottom() + 1, bottom);
      // With one result the stations band is hidden and its geometry means nothing, so the words
      // band must then meet the status bar directly.
      if (count > 1) QCOMPARE(Panel(*w, "PanelSpodekAll")->geometry().bottom() + 1, Find<QStatusBar>(*w, "stat1")->y());
      QCOMPARE(Panel(*w, "PanelSlovaAll")->geometry().bottom() + 1,
               count > 1 ? Panel(*w, "PanelSpodekAll")->y() : Find<QStatusBar>(*w, "stat1")->y());
    }
  }

  void countOutsideTheRangeKeepsTheDesign_data() {
    QTest::addColumn<QByteArray>("count");
    // 0 and 5 lie just outside the accepted range of 1 to 4.
    QTest::newRow("0") << QByteArray("0");
    QTest::newRow("5") << QByteArray("5");
  }
  void countOutsideTheRangeKeepsTheDesign() {
    QFETCH(QByteArray, count);
    Store("[pocet]\nvysledku=" + count + "\n");
    auto w = Shown();
    QCOMPARE(Stations(*w), (QList<bool>{true, true, true, true}));
    // 191 and 202 are the design's own unequal widths. Had the count been taken as 4, both would
    // be 194.
    QCOMPARE(Panel(*w, "PanelVysl3")->width(), 191);
    QCOMPARE(Panel(*w, "PanelVysl5")->width(), 202);
    // A count in range must still work after a bad one was stored.
    w->SetResultCount(4);
    Edit(*w, "lok1")->SetText(QStringLiteral("JO70GQ"));
    Edit(*w, "lok2")->SetText(QStringLiteral("JO70PO"));
    // From GQ to PO is nine subsquares east and two south: 0.75 degrees of longitude, about 53 km
    // at this latitude, and 5 minutes of latitude, about 9 km, together 54 km.
    QCOMPARE(Results(*w), (QStringList{"54 km", "54 km", "54 km"}));
  }

  void firstStartWithoutSettings() {
    auto w = Shown();
    QCOMPARE(Results(*w), (QStringList{" :-) ", " :-) ", "0"}));
    QCOMPARE(Label(*w, "vysledek")->text(), QStringLiteral("6 znaků"));
    QCOMPARE(Stations(*w), (QList<bool>{false, false, false, false}));
    QCOMPARE(Fake().Count("beep"), 0);
  }

  void typedReferenceLocatorIsChecked_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("beeps");
    // The fourth character is the letter O where a digit belongs. The error text stands alone at
    // the end, so the check waits for the sixth character; an earlier one would leave the
    // remaining letters typed after it.
    QTest::newRow("breaks the pattern") << "JO7OPO"
                                        << "Chyba"
                                        << "Chyba" << 1;
    // An incomplete locator is not judged: the marker text stays and nothing beeps.
    QTest::newRow("five characters") << "JO70P"
                                     << "JO70P"
                                     << "before" << 0;
    // The extra character stays in the edit and the result of the first six remains.
    QTest::newRow("a seventh character") << "JO70POX"
                                         << "JO70POX"
                                         << "0 km" << 0;
    QTest::newRow("valid") << "jo70po"
                           << "JO70PO"
                           << "0 km" << 0;
  }
  void typedReferenceLocatorIsChecked() {
    Store("[pocet]\nvysledku=2\n");
    auto w = Shown();
    Edit(*w, "lok1")->SetText(QStringLiteral("JO70GQ"));
    Edit(*w, "lok2")->SetText(QStringLiteral("JO70PO"));
    // A marker no calculation produces, so a row can tell an untouched result from a recalculated
    // one. It must survive the emptying of the edit on the next line too.
    Label(*w, "vysl4")->setText(QStringLiteral("before"));
    Edit(*w, "lokat4")->SetText(QString());
    // Drops what the set-up recorded, so that only the typing is counted.
    Fake().Clear();
    Edit(*w, "lokat4")->setFocus();
    QFETCH(QString, typed);
    Type(Edit(*w, "lokat4"), typed);
    QTEST(Edit(*w, "lokat4")->text(), "edit");
    QTEST(Label(*w, "vysl4")->text(), "result");
    QTEST(Fake().Count("beep"), "beeps");
  }

  void lowerCaseFromTheSettingsIsRaised_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    // Evaluated twice, against an invalid other locator that beeps each time.
    QTest::newRow("valid") << QByteArray("jo70pq") << "JO70PQ" << 2;
    QTest::newRow("invalid") << QByteArray("jo7opq") << "Chyba" << 2;
  }
  void lowerCaseFromTheSettingsIsRaised() {
    auto w = Shown();
    Edit(*w, "lok1")->SetText(QStringLiteral("JO70GQ"));
    // The last character is a digit where a letter belongs, which makes this the invalid partner
    // that beeps at each evaluation.
    Edit(*w, "lok2")->SetText(QStringLiteral("JO70P1"));
    QFETCH(QByteArray, stored);
    // The deferred start-up reloads the settings; the pair it restores is the one shown.
    Store("[Locator]\nLoc1=JO70GQ\nLoc2=JO70P1\nLoc3=" + stored + "\n");
    Fake().Clear();
    // The timer's signal is delivered directly, so the reload is complete when this returns and
    // the edit can be read at once.
    Tick(*w);
    QTEST(Edit(*w, "lokat3")->text(), "shown");
    QTEST(Fake().Count("beep"), "beeps");
  }

  void courseFillsTheGapUnderTheClock_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("count");
    // The expected course width is the window's width less 515: 264 to its left and 251 to its
    // right. That gives 69 here, 65 at 580 and 275 at 790.
    QTest::newRow("design size") << 584 << 1;
    QTest::newRow("narrowest") << 580 << 4;
    QTest::newRow("wide") << 790 << 3;
  }
  void courseFillsTheGapUnderTheClock() {
    QFETCH(int, count);
    Store("[pocet]\nvysledku=" + QByteArray::number(count) + "\n");
    auto w = Shown();
    QFETCH(int, width);
    w->resize(width, w->height());
    // The controls sit in different panels, so their positions compare only once mapped to the
    // window.
    const auto inWindow = [&](const QWidget* control) { return QRect(control->mapTo(w, QPoint()), control->size()); };
    const QRect course = inWindow(Label(*w, "azimut"));
    QCOMPARE(course, QRect(264, Panel(*w, "PanelSlovaAll")->y(), width - 515, 56));
    const QRect clock = inWindow(Label(*w, "cas"));
    QVERIFY(course.left() >= clock.left() && course.right() <= clock.right());
    for (const TLabel* word :
         {Label(*w, "L01"), Label(*w, "L02"), Label(*w, "L03"), Label(*w, "L05"), Label(*w, "L06"), Label(*w, "L11"),
          Label(*w, "L12"), Label(*w, "L13"), Label(*w, "L15"), Label(*w, "L16")}) {
      // A word shows only inside its group's panel.
      const QRect shown = inWindow(word) & inWindow(word->parentWidget());
      QVERIFY2(!course.intersects(shown), qPrintable(word->objectName()));
    }
    QVERIFY(Label(*w, "azimut")->isVisible());
    QCOMPARE(Label(*w, "azimut")->font(), Label(*w, "L01")->font());
  }

  void edgesOffTheScreenComeBack() {
    Store("[Main]\nleft=-50\ntop=-40\n");
    TZemlany& w = Create();
    // Read before the window is shown: the stored place is already corrected during construction.
    QCOMPARE(w.Left(), 0);
    QCOMPARE(w.Top(), 0);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Judged by the frame the window has on the screen: flush with the
    // screen's corner is on the screen, and a resize leaves it there.
    w.move(0, 0);
    w.resize(700, 400);
    QCOMPARE(w.frameGeometry().topLeft(), QPoint(0, 0));
    w.SetLeft(-30);
    // The place is read only after this resize, so the test does not depend on which of the two
    // calls brings the window back.
    w.resize(600, 400);
    QCOMPARE(w.frameGeometry().topLeft(), QPoint(0, 0));
  }

  // The offscreen screen is 800 x 800; the stored window is 600 x 315 with its frame.
  void aPlaceOffEveryScreenComesIntoView_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("stays");
    QTest::newRow("on the screen") << 300 << 200 << true;
    // The smallest part that counts as reachable: 800 - 700 = 100 pixels across and 800 - 777 = 23
    // down. The next two rows each miss one of these limits by a single pixel and meet the other.
    QTest::newRow("100 px of the title bar on the screen") << 700 << 777 << true;
    QTest::newRow("99 px of it") << 701 << 300 << false;
    QTest::newRow("less than the title bar's height") << 300 << 778 << false;
    QTest::newRow("on a monitor unplugged since") << 5000 << 5000 << false;
    // The height is fine here, so this row shows that both directions must be met.
    QTest::newRow("right of it, at the top") << 1200 << 0 << false;
  }
  void aPlaceOffEveryScreenComesIntoView() {
    QFETCH(int, left);
    QFETCH(int, top);
    Store("[Main]\nleft=" + QByteArray::number(left) + "\ntop=" + QByteArray::number(top) +
          "\nWidth=600\nHeight=315\n");
    TZemlany& w = Create();
    QFETCH(bool, stays);
    if (stays) {
      QCOMPARE(QPoint(w.Left(), w.Top()), QPoint(left, top));
    } else {
      // Where exactly the window lands is left open; its whole frame must lie within the screen.
      QVERIFY(w.Left() >= 0 && w.Left() + w.OuterWidth() <= 800);
      QVERIFY(w.Top() >= 0 && w.Top() + w.OuterHeight() <= 800);
    }
  }

  // While the window manager holds the window maximised, the window is laid
  // out for the size it gives, asks for none, and keeps the size before.
  void aMaximisedWindowKeepsTheSizeItIsGiven() {
    Store("[Main]\nleft=100\ntop=50\nWidth=600\nHeight=400\n");
    auto w = Shown();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::qWait(400);  // past the wait for the sizes to settle
    const QRect before(w->Left(), w->Top(), w->OuterWidth(), w->OuterHeight());
    w->showMaximized();
    // Maximising is asynchronous, so this polls until the width is clearly beyond the stored 600.
    QTRY_VERIFY(w->width() > 700);
    const QSize given = w->size();
    // A layout that asked for its own height would do so within this time, and the size would
    // differ from the one given.
    QTest::qWait(1500);  // past the settle wait and the first tick's start-up
    QCOMPARE(w->size(), given);
    QVERIFY(w->isMaximized());
    QCOMPARE(Find<QStatusBar>(*w, "stat1")->geometry().bottom(), w->height() - 1);
    // While maximised, these report the place and size from before, not those on the screen.
    QCOMPARE(QRect(w->Left(), w->Top(), w->OuterWidth(), w->OuterHeight()), before);
    // Writes the settings, so it must come before the file is read. The width saved is the earlier
    // 600, which lets the next start open at the normal size.
    QVERIFY(w->FormDestroy());
    QVERIFY(dir_->Stored().contains("Width=600"));
  }

  void extremeStoredGeometryIsBoundedAndSaturated_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    // Off every screen: into the work area.
    QTest::newRow("far right and below") << QByteArray("left=2147483647\ntop=2147483647\nWidth=2147483647\n") << 0
                                         << 485;
    // The lowest int in each value: adding to or subtracting from it carelessly would overflow,
    // and a negative size must still give a window at least 580 wide.
    QTest::newRow("far left and above, no size")
        << QByteArray("left=-2147483648\ntop=-2147483648\nWidth=-2147483648\nHeight=-2147483648\n") << 0 << 0;
  }
  void extremeStoredGeometryIsBoundedAndSaturated() {
    QFETCH(QByteArray, stored);
    Store("[Main]\n" + stored);
    TZemlany& w = Create();
    QTEST(w.Left(), "left");
    QTEST(w.Top(), "top");
    // The size applied is no larger than the screens can show.
    w.show();
    // The virtual size spans all screens together, so it is the upper bound even with several
    // monitors.
    const QSize screen = w.screen()->virtualSize();
    QVERIFY(w.width() >= 580 && w.width() <= screen.width());
    QVERIFY(w.height() <= screen.height());
    // Stored again with the frame added, within int (the sanitizer build sees any overflow).
    QVERIFY(w.FormDestroy());
    // The width is stored with the frame included, hence OuterWidth() and not width().
    QVERIFY(dir_->Stored().contains("Width=" + QByteArray::number(w.OuterWidth())));
  }
};

// The main() this expands to fixes 96 dpi, on which the pixel sizes expected above rely.
ZEMLAN_TEST_MAIN(LayoutTest)
#include "layout_test.moc"
