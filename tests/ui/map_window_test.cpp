// The map window as the main window's settings and controls see it: the
// [Mapa] section only once it was opened, read safely, a double click typed
// into lok2, and a contest log shown over the map, pointed at and chosen.
#include "harness.h"
#include "ini_file.h"
#include "map_view.h"
#include "zemlany.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace zemlan;
using namespace zemlan::test;

class MapWindowTest : public test::WindowTest {
  Q_OBJECT

 private:
  // ZEMLAN_MAP_LOGS must be a macro for a string literal, because QStringLiteral builds its text
  // at compile time.
  static QString Fixture(const char* name) { return QDir(QStringLiteral(ZEMLAN_MAP_LOGS)).filePath(name); }

  // The label is found by its object name, so mapaStav must stay the same here and in the map
  // window.
  static QString Status(const MapWindow& map) { return map.findChild<QLabel*>(QStringLiteral("mapaStav"))->text(); }

  // Where a contact's marker stands in the view as last drawn.
  static QPoint MarkerOf(map::MapView& view, const std::string& call) {
    view.grab();  // draws the markers where the view is now
    // The frame is rebuilt from the view's present centre, size and radius, so that projecting the
    // contact's position lands on the pixel where its marker stands.
    const map::MapFrame frame(map::Projection(view.Centre()), QRectF(view.rect()), view.RadiusKm(),
                              map::kSectorBarRoom);
    for (const map::LogContact& contact : view.Log()->contacts) {
      if (contact.call == call) return frame.ToPixel(frame.projection().Forward(contact.position)).toPoint();
    }
    return {};
  }

  // The pointer moved onto a place of the view, to stay there. The window
  // test's pointer keeps what earlier tests did to it: the move is also sent as such.
  static void RestThePointer(map::MapView& view, QPoint pointer) {
    QTest::mouseMove(&view, pointer);
    QMouseEvent move(QEvent::MouseMove, pointer, view.mapToGlobal(pointer), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
  }

  // The logs are read off the GUI thread: shown once the status line says what came of them.
  static void Show(MapWindow& map, const QStringList& files) {
    map.ShowLogs(files);
    QVERIFY(Status(map).startsWith(QStringLiteral("Načítám deníky…")));
    QTRY_VERIFY(!Status(map).startsWith(QStringLiteral("Načítám deníky…")));
  }

  // Opens the map as the operator would, then looks for it among the application's top-level
  // windows. Hidden map windows are passed over. The result is null when none is visible; the
  // check is left to the callers because QVERIFY returns without a value and cannot be used in a
  // function that returns a pointer.
  static MapWindow* OpenedMap(TZemlany& w) {
    w.OpenMap();
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* map = qobject_cast<MapWindow*>(top); map && map->isVisible()) return map;
    }
    return nullptr;
  }

 private slots:
  void theMainWindowWritesTheSameFileUntilTheMapIsOpened() {
    const QByteArray stored("[Main]\ntop=20\nleft=30\n[Locator]\nLoc1=JO70GQ\nLoc2=JN89PR\n");
    dir_->Store(stored);
    {
      TZemlany& w = Create();
      // FormDestroy is what writes the settings, so the file can be read back right after it.
      w.FormDestroy();
    }
    const QByteArray without = dir_->Stored();
    QVERIFY(!without.contains("[Mapa]"));
    // The first run has rewritten the file. Both runs must start from the same bytes, or the
    // comparison below would show more than the effect of opening the map.
    dir_->Store(stored);
    {
      TZemlany& w = Create();
      QVERIFY(OpenedMap(w));
      w.FormDestroy();
    }
    const QByteArray with = dir_->Stored();
    // Everything the file holds without the map must come first and unchanged; what the map adds
    // may only follow it.
    QVERIFY(with.startsWith(without));
    const IniFile ini(dir_->file().toStdString());
    // The fallback 0 differs from the expected 2000 and 640, so a key that was not written fails
    // the test.
    QCOMPARE(ini.ReadInteger("Mapa", "Polomer", 0), 2000);
    QCOMPARE(ini.ReadInteger("Mapa", "Width", 0), 640);
  }

  // The radius column is what the map must show, not what was stored. 20004 is kept, 260 becomes
  // the step 300, and zero, negative numbers, words and 99999999999, which is above the 32-bit
  // limit of 2147483647, all give 2000.
  void storedPlacesAreKeptOnTheScreenAndRadiiOnTheSteps_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<int>("radius");
    QTest::newRow("beyond every screen") << QByteArray("left=5000\ntop=-3000\nPolomer=20004\n") << 20004;
    QTest::newRow("past the saturation") << QByteArray("left=99999999999\nPolomer=99999999999\n") << 2000;
    QTest::newRow("no size") << QByteArray("Width=-5\nHeight=0\nPolomer=0\n") << 2000;
    QTest::newRow("huge size") << QByteArray("Width=2147483647\nHeight=2147483647\nPolomer=-300\n") << 2000;
    QTest::newRow("words") << QByteArray("left=abc\nWidth=x\nPolomer=sto\n") << 2000;
    QTest::newRow("between steps") << QByteArray("Polomer=260\n") << 300;
  }
  void storedPlacesAreKeptOnTheScreenAndRadiiOnTheSteps() {
    QFETCH(QByteArray, section);
    dir_->Store("[Mapa]\n" + section);
    TZemlany& w = Create();
    MapWindow* map = OpenedMap(w);
    QVERIFY(map);
    // The main window's rule: the title bar can be taken by (100 px of it on
    // the screen), and a window that could not be is moved in whole.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect placed = map->frameGeometry();
    // The frame's geometry includes the title bar, so its top row, one pixel high, can stand for
    // the place where the window is grabbed. If that row misses the screen, the intersection is
    // empty and its width is 0, well under the 100 required.
    const QRect titleBar(placed.topLeft(), QSize(placed.width(), 1));
    QVERIFY2(
        screen.contains(placed.topLeft()) && (screen & titleBar).width() >= 100,
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())));
    // QTEST compares with the column of the current row and needs the same type on both sides,
    // hence the cast to int.
    QTEST(static_cast<int>(map->findChild<map::MapView*>()->RadiusKm()), "radius");
  }

  void aChosenLocatorIsTypedIntoTheOtherField() {
    TZemlany& w = Create();
    Edit(w, "lok1")->SetText(QStringLiteral("JO70GQ"));
    Edit(w, "lok2")->SetText(QStringLiteral("JO70PO"));
    MapWindow* map = OpenedMap(w);
    QVERIFY(map);
    auto* view = map->findChild<map::MapView*>();
    QCOMPARE(view->accessibleDescription(), QStringLiteral("Mapa z JO70GQ: JO70PO, 54 km, azimut 100°"));
    // The signal is emitted directly, so the test depends on no pixel position. The locator must
    // land in lok2 and be evaluated at once: the distance goes from 54 km to 223 km and the map's
    // description follows.
    emit view->Chosen(QStringLiteral("JN89PR"));
    QCOMPARE(Edit(w, "lok2")->text(), QStringLiteral("JN89PR"));
    QCOMPARE(Label(w, "vysledek")->text(), QStringLiteral("223 km"));
    QCOMPARE(view->accessibleDescription(), QStringLiteral("Mapa z JO70GQ: JN89PR, 223 km, azimut 118°"));
  }

  // The map is told at once, without a timer, when the layout's stations change.
  void theMapFollowsTheStationsTheLayoutShows() {
    TZemlany& w = Create();
    Edit(w, "lok1")->SetText(QStringLiteral("JO70GQ"));
    Edit(w, "lokat3")->SetText(QStringLiteral("JN89PR"));
    Edit(w, "volacka3")->SetText(QStringLiteral("OK2KZR"));
    w.SetResultCount(1);
    MapWindow* map = OpenedMap(w);
    QVERIFY(map);
    auto* view = map->findChild<map::MapView*>();
    // One result means the pair alone, so a station already filled in at lokat3 must not appear on
    // the map yet.
    QVERIFY(view->Scene().references.empty());
    w.SetResultCount(3);
    // Three results are the pair and two stations, which makes 3 - 1 = 2 references. The first
    // takes its label from volacka3.
    QCOMPARE(view->Scene().references.size(), 2u);
    QCOMPARE(view->Scene().references[0].label, QStringLiteral("OK2KZR"));
    Edit(w, "volacka3")->SetText(QStringLiteral("OK1KHL"));
    QCOMPARE(view->Scene().references[0].label, QStringLiteral("OK1KHL"));
    w.SetResultCount(1);
    QVERIFY(view->Scene().references.empty());
  }

  void aLogIsShownPointedAtChosenAndHidden() {
    TZemlany& w = Create();
    Edit(w, "lok1")->SetText(QStringLiteral("JO70GQ"));
    MapWindow* map = OpenedMap(w);
    auto* view = map->findChild<map::MapView*>();
    Show(*map, {Fixture("jo70gq-2m.edi"), Fixture("jo70gq-70cm.adi")});
    QVERIFY(view->Log());
    QCOMPARE(Status(*map),
             QStringLiteral("Deník: 144 MHz (jo70gq-2m.edi), 70cm (jo70gq-70cm.adi) – 12 spojení na mapě"));
    QCOMPARE(view->RadiusKm(), map::RadiusShowing(767.2));
    // In a narrow window the contact's readout shrinks to stay whole.
    map->resize(420, map->height());
    QApplication::processEvents();
    const QPoint odx = MarkerOf(*view, "I4ZSQ");
    QTest::mouseMove(view, odx + QPoint(2, 1));
    const QLabel* readout = map->findChild<QLabel*>(QStringLiteral("mapaOdecet"));
    QCOMPARE(readout->text(), QStringLiteral("I4ZSQ  JN54PD  767,2 km  16:03  v pořádku"));
    QVERIFY(readout->fontMetrics().horizontalAdvance(readout->text()) <= readout->contentsRect().width());
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, odx);
    QCOMPARE(Edit(w, "lok2")->text(), QStringLiteral("JN54PD"));
    QCOMPARE(Label(w, "vysledek")->text(), QStringLiteral("767 km"));
    map->HideLog();
    QVERIFY(!view->Log());
    QVERIFY(Status(*map).isEmpty());
  }

  // Logs of another place and a log given twice are told in the status line.
  void logsFromElsewhereAndLogsGivenTwiceAreTold() {
    TZemlany& w = Create();
    Edit(w, "lok1")->SetText(QStringLiteral("JO70GQ"));
    MapWindow* map = OpenedMap(w);
    auto* view = map->findChild<map::MapView*>();
    Show(*map, {Fixture("jo70gq-2m.edi"), Fixture("io91wm-2m.edi"), Fixture("jo70gq-2m.edi")});
    QVERIFY(view->Log());
    QCOMPARE(view->Log()->bands.size(), 2u);
    const QString status = Status(*map);
    QVERIFY2(
        status.contains(QStringLiteral("Deníky jsou z různých míst: JO70GQ, IO91WM; výseče jen ze spojení z JO70GQ")),
        qPrintable(status));
    QVERIFY2(status.contains(QStringLiteral("„jo70gq-2m.edi“ je týž deník jako „jo70gq-2m.edi“, započten jednou.")),
             qPrintable(status));
  }

  // A pointer that stays put while another log moves the centre and the
  // zoom reads the place now under it, measured from the new centre.
  void theReadoutFollowsTheCentreOfAnotherLog() {
    TZemlany& w = Create();
    Edit(w, "lok1")->SetText(QStringLiteral("JO70GQ"));
    MapWindow* map = OpenedMap(w);
    auto* view = map->findChild<map::MapView*>();
    Show(*map, {Fixture("jo70gq-2m.edi")});
    map->resize(500, 500);
    QApplication::processEvents();
    view->grab();
    const QPoint pointer = view->rect().center() + QPoint(70, 50);
    RestThePointer(*view, pointer);
    QVERIFY(view->underMouse());
    const QLabel* readout = map->findChild<QLabel*>(QStringLiteral("mapaOdecet"));
    QVERIFY(!readout->text().isEmpty());
    Show(*map, {Fixture("io91wm-2m.edi")});
    const map::MapStack stack(view->Content());
    const std::optional<SpherePoint> under = stack.Frame(view->Centre(), QRectF(view->rect()), view->RadiusKm())
                                                 .PositionAt(view->mapFromGlobal(QCursor::pos()));
    QVERIFY(under);
    constexpr double kDegree = 180 / 3.14159265358979323846;
    const std::optional<std::string> locator = LocatorAt(under->latitude * kDegree, under->longitude * kDegree);
    QVERIFY(locator);
    QCOMPARE(readout->text(), map::Readout(std::string("IO91WM"), *locator));
  }

  // A pointer left on a contact while another log replaces the first reads
  // the contact the new log has there, never one found by its place in the
  // old log's list: here the same contacts in the opposite order.
  void aPointedContactIsLookedUpInTheNewLog() {
    TZemlany& w = Create();
    Edit(w, "lok1")->SetText(QStringLiteral("JO70GQ"));
    MapWindow* map = OpenedMap(w);
    auto* view = map->findChild<map::MapView*>();
    QFile original(Fixture("jo70gq-2m.edi"));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = original.readAll().split('\n');
    const auto first = lines.begin() + lines.indexOf("[QSORecords;10]") + 1;
    std::reverse(first, first + 10);
    const QTemporaryDir dir;
    QFile reversed(dir.filePath(QStringLiteral("reversed.edi")));
    QVERIFY(reversed.open(QIODevice::WriteOnly) && reversed.write(lines.join('\n')) > 0);
    reversed.close();
    Show(*map, {original.fileName()});
    map->resize(500, 500);
    QApplication::processEvents();
    const QPoint pointer = MarkerOf(*view, "HG1Z");
    RestThePointer(*view, pointer);
    QVERIFY(view->underMouse());
    const QLabel* readout = map->findChild<QLabel*>(QStringLiteral("mapaOdecet"));
    QVERIFY2(readout->text().startsWith(QStringLiteral("HG1Z  JN87GF")), qPrintable(readout->text()));
    const double radius = view->RadiusKm();
    Show(*map, {reversed.fileName()});
    QCOMPARE(view->RadiusKm(), radius);
    QVERIFY2(readout->text().startsWith(QStringLiteral("HG1Z  JN87GF")), qPrintable(readout->text()));
  }

  // Loads still under way lose to a later one and to hiding the log.
  void theLastLoadWinsAndHidingEndsALoadUnderWay() {
    TZemlany& w = Create();
    Edit(w, "lok1")->SetText(QStringLiteral("JO70GQ"));
    MapWindow* map = OpenedMap(w);
    auto* view = map->findChild<map::MapView*>();
    map->ShowLogs({Fixture("jo70gq-2m.edi")});
    Show(*map, {Fixture("jo70gq-70cm.adi")});
    QTest::qWait(200);
    QCOMPARE(Status(*map), QStringLiteral("Deník: 70cm (jo70gq-70cm.adi) – 3 spojení na mapě"));
    map->ShowLogs({Fixture("jo70gq-2m.edi")});
    map->HideLog();
    QTest::qWait(300);
    QVERIFY(!view->Log());
    QVERIFY(Status(*map).isEmpty());
  }

  void logsThatCannotBeReadAreNamedAndTheOthersShown() {
    TZemlany& w = Create();
    Edit(w, "lok1")->SetText(QStringLiteral("JO70GQ"));
    MapWindow* map = OpenedMap(w);
    auto* view = map->findChild<map::MapView*>();
    const QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("poznamky.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("Loc1=JO70GQ\n") > 0);
    text.close();
    Show(*map, {dir.filePath(QStringLiteral("neni.edi")), dir.path(), text.fileName()});
    QVERIFY(!view->Log());
    const QString status = Status(*map);
    QVERIFY2(status.contains(QStringLiteral("„neni.edi“ neexistuje")) && status.contains(QStringLiteral("je složka")) &&
                 status.contains(QStringLiteral("„poznamky.txt“ není deník EDI ani ADIF")),
             qPrintable(status));
    Show(*map, {Fixture("jo70gq-2m.edi"), dir.filePath(QStringLiteral("neni.edi"))});
    QVERIFY(view->Log());
    QVERIFY2(Status(*map).startsWith(QStringLiteral("Deník: 144 MHz")) &&
                 Status(*map).contains(QStringLiteral("„neni.edi“ neexistuje")),
             qPrintable(Status(*map)));
    // A log that fails later leaves the one shown in place.
    Show(*map, {text.fileName()});
    QVERIFY(view->Log());
    QVERIFY2(Status(*map).startsWith(QStringLiteral("Deník: 144 MHz")) &&
                 Status(*map).contains(QStringLiteral("„poznamky.txt“ není deník")),
             qPrintable(Status(*map)));
  }

  // The log's map is centred on the log's own place; a pair measured from
  // elsewhere would be drawn from the wrong centre.
  void aLogFromElsewhereIsCentredOnItsOwnPlaceWithoutThePair() {
    TZemlany& w = Create();
    Edit(w, "lok1")->SetText(QStringLiteral("JN89PR"));
    Edit(w, "lok2")->SetText(QStringLiteral("JN79AA"));
    MapWindow* map = OpenedMap(w);
    auto* view = map->findChild<map::MapView*>();
    Show(*map, {Fixture("jo70gq-2m.edi")});
    QCOMPARE(view->Centre().latitude, LocatorCentre("JO70GQ")->latitude);
    QCOMPARE(view->Scene().own, std::optional<std::string>("JO70GQ"));
    QVERIFY(!view->Scene().other);
    QVERIFY2(Status(*map).contains(QStringLiteral("Deník je z JO70GQ, okno měří z JN89PR")), qPrintable(Status(*map)));
    Edit(w, "lok1")->SetText(QStringLiteral("JO70GQ"));
    QVERIFY(view->Scene().other);
    QCOMPARE(view->Scene().other->locator, std::string("JN79AA"));
    Edit(w, "lok1")->SetText(QStringLiteral("JO70G"));
    QVERIFY(!view->Scene().other);
    QCOMPARE(view->Centre().latitude, LocatorCentre("JO70GQ")->latitude);
    QVERIFY2(Status(*map).contains(QStringLiteral("Vlastní lokátor není úplný: dvojice se na mapě deníku nekreslí")),
             qPrintable(Status(*map)));
  }

  // The rule the map checks its logs by is chosen in its menu, as --rules
  // chooses it, and kept in [Mapa].
  void theLogIsCheckedByTheRuleChosenInTheMenu() {
    dir_->Store("[Locator]\nLoc1=JO70GQ\n[Mapa]\nPravidla=pa\n");
    TZemlany& w = Create();
    MapWindow* map = OpenedMap(w);
    auto* view = map->findChild<map::MapView*>();
    Show(*map, {Fixture("jo70gq-2m.edi")});
    QVERIFY(view->Log());
    QCOMPARE(view->Log()->rules, contest::Rules::Pa);
    bool chosen = false;
    QTimer::singleShot(0, map, [&chosen] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QAction* iaru = menu ? menu->findChild<QAction*>(QStringLiteral("mapaPravidla_iaru")) : nullptr;
      chosen = iaru && !iaru->isChecked();
      if (iaru) iaru->trigger();
      if (menu) menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), map->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(map, &event);
    QVERIFY(chosen);
    // The logs are read again, off the window's thread.
    QTRY_VERIFY(view->Log() && view->Log()->rules == contest::Rules::Iaru);
    w.FormDestroy();
    QVERIFY2(dir_->Stored().contains("Pravidla=iaru"), dir_->Stored().constData());
  }

  void aBrokenOwnLocatorKeepsTheCentreAndSaysWhy() {
    TZemlany& w = Create();
    Edit(w, "lok1")->SetText(QStringLiteral("JN89PR"));
    MapWindow* map = OpenedMap(w);
    auto* view = map->findChild<map::MapView*>();
    // This is a copy taken before the edit. A reference could follow the view and would then
    // compare the centre with itself.
    const SpherePoint centre = view->Centre();
    Edit(w, "lok1")->SetText(QStringLiteral("JN89P"));
    QCOMPARE(view->accessibleDescription(), QStringLiteral("Mapa: vlastní lokátor není úplný"));
    QCOMPARE(view->Centre().latitude, centre.latitude);
    QCOMPARE(view->Centre().longitude, centre.longitude);
    QVERIFY(!map->findChild<QLabel*>(QStringLiteral("mapaStav"))->text().isEmpty());
  }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included here,
// after the class is complete.
ZEMLAN_TEST_MAIN(MapWindowTest)
#include "map_window_test.moc"
