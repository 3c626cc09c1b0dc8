// The main window's state in zemlan.ini.
#include "harness.h"
#include "ini_file.h"
#include "zemlany.h"

#include <QDir>
#include <QFile>
#include <memory>

using namespace zemlan;
using namespace zemlan::test;

// The order in each test matters: the file is stored first, Create() reads it, and FormDestroy()
// writes it back for Stored() to return as raw bytes.
class SettingsTest : public test::WindowTest {
  Q_OBJECT

 private:
  void Store(const QByteArray& content) { dir_->Store(content); }
  QByteArray Stored() { return dir_->Stored(); }

 private slots:

  void noFileGivesTheDefaults() {
    TZemlany& w = Create();
    QCOMPARE(w.Left(), 10);
    QCOMPARE(w.Top(), 10);
    // The outer width includes the window frame, and width() does not: 592 - 584 = 8 px for both
    // sides together.
    QCOMPARE(w.OuterWidth(), 592);
    QCOMPARE(w.width(), 584);
    QCOMPARE(w.resultCount(), 1);
    for (TEdit* edit : {Edit(w, "lokat3"), Edit(w, "lokat4"), Edit(w, "lokat5")})
      QCOMPARE(edit->text(), QStringLiteral("JO70GQ"));
    for (TEdit* edit : {Edit(w, "volacka3"), Edit(w, "volacka4"), Edit(w, "volacka5")})
      QCOMPARE(edit->text(), QStringLiteral("Zorbek QZ-7"));
    QCOMPARE(Edit(w, "exped")->text(), QStringLiteral("Název expedice, QTH, výška nad mořem ...."));
    // Starting alone must not create the settings file.
    QVERIFY(!QFile::exists(dir_->file()));
  }

  void numbersThatDoNotConvertGiveTheDefault_data() {
    QTest::addColumn<QByteArray>("width");
    QTest::addColumn<int>("outerWidth");
    QTest::newRow("word") << QByteArray("abc") << 592;
    QTest::newRow("empty") << QByteArray("") << 592;
    // Hexadecimal does convert: 0x258 is 2 * 256 + 5 * 16 + 8 = 600.
    QTest::newRow("hexadecimal") << QByteArray("0x258") << 600;
  }
  void numbersThatDoNotConvertGiveTheDefault() {
    QFETCH(QByteArray, width);
    // A count outside 1 to 4 keeps the stored height.
    Store("[Main]\nWidth=" + width + "\nHeight=400px\n[pocet]\nvysledku=9\n");
    TZemlany& w = Create();
    QTEST(w.OuterWidth(), "outerWidth");
    // The text 400px does not convert, so the default height applies. With one result the window
    // is 315 high, as the test of all keys shows; 407 therefore tells that the count 9 set no
    // height of its own.
    QCOMPARE(w.OuterHeight(), 407);
    QCOMPARE(w.resultCount(), 9);
  }

  // A key that is present but empty gives an empty field, while the absent Loc4 gives the default.
  void emptyTextIsNoMissingText() {
    Store("[Locator]\nLoc3=\n");
    TZemlany& w = Create();
    QCOMPARE(Edit(w, "lokat3")->text(), QString());
    QCOMPARE(Edit(w, "lokat4")->text(), QStringLiteral("JO70GQ"));
  }

  void everyKeyIsStoredInWindows1250() {
    {
      TZemlany& w = Create();
      Tick(w);  // the first tick shows the stored pair
      // Both edges are moved off the screen, but they are stored differently: the left one as 0,
      // the top one as it is, -30.
      w.SetLeft(-20);
      w.SetTop(-30);
      Edit(w, "lok1")->SetText(QStringLiteral("Tvůj lok."));
      Edit(w, "volacka4")->SetText(QStringLiteral("OK1ŘŽ"));
      w.FormDestroy();
    }
    // The bytes are Windows-1250, for example F9 for ů and 8E for Ž. The ř is written in octal,
    // because a hexadecimal escape would take the following letter e as one more digit.
    const QByteArray expected =
        "[Main]\ntop=-30\nleft=0\nWidth=592\nHeight=315\n"
        "[Locator]\nLoc1=Tv\xF9j lok.\nLoc2=JO70PO\nLoc3=JO70GQ\nLoc4=JO70GQ\nLoc5=JO70GQ\n"
        "[Volacka]\nVolacka3=Zorbek QZ-7\nVolacka4=OK1\xD8\x8E\nVolacka5=Zorbek QZ-7\n"
        "Expedice=N\xE1zev expedice, QTH, v\xFD\x9Aka nad mo\370em ....\n";
    QCOMPARE(Stored(), expected);
    // The next start takes the top edge as stored; the creation then moves it on screen.
    TZemlany& again = Create();
    QCOMPARE(again.Top(), 0);
    QCOMPARE(Edit(again, "volacka4")->text(), QStringLiteral("OK1ŘŽ"));
    // The call signs are there right after creation, but the locators appear in the edits only
    // with the first tick.
    Tick(again);
    QCOMPARE(Edit(again, "lok1")->text(), QStringLiteral("Tvůj lok."));
  }

  void longExpeditionLineIsStoredWhole() {
    const QString line(3000, u'x');
    {
      TZemlany& w = Create();
      Edit(w, "exped")->SetText(line);
      w.FormDestroy();
    }
    QVERIFY(Stored().contains(line.toLatin1()));
    TZemlany& again = Create();
    // The limit lies in reading, not in writing: all 3000 characters are in the file, and the next
    // start takes the first 2047 of them.
    QCOMPARE(Edit(again, "exped")->text(), line.left(2047));
  }

  void otherKeysOfTheFileStay() {
    Store("; written by hand\n[Language]\nLng=0\nStart=1\n[pocet]\nvysledku=3\n");
    TZemlany& w = Create();
    w.FormDestroy();
    QVERIFY(Stored().startsWith("; written by hand\n[Language]\nLng=0\nStart=1\n[pocet]\nvysledku=3\n"));
    // The locators were never shown: none is stored.
    QCOMPARE(Key("Locator", "Loc1"), std::string("<missing>"));
  }

  void courseKeyIsReadButNeverWritten_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no key") << QByteArray() << true;
    QTest::newRow("0 hides the course") << QByteArray("Azimut=0\n") << false;
    QTest::newRow("1") << QByteArray("Azimut=1\n") << true;
    QTest::newRow("no number") << QByteArray("Azimut=off\n") << true;
  }
  void courseKeyIsReadButNeverWritten() {
    QFETCH(QByteArray, stored);
    Store("[Main]\n" + stored);
    TZemlany& w = Create();
    // isHidden asks about the label itself; isVisible would also depend on whether its window is
    // shown.
    QTEST(!Label(w, "azimut")->isHidden(), "shown");
    w.FormDestroy();
    // Without a stored key, any line beginning Azimut= would be one too many. Otherwise the stored
    // line must be there exactly once and unchanged.
    const QByteArray line = stored.isEmpty() ? QByteArray("Azimut=") : stored;
    QCOMPARE(Stored().count(line), stored.isEmpty() ? 0 : 1);
  }

  // The box says in Czech what was not saved, which file refused (the lock
  // file when it is the one) and why.
  void refusedWriteShowsTheErrorBox_data() {
    QTest::addColumn<QString>("folderInPlaceOf");
    QTest::newRow("the settings file") << QStringLiteral("zemlan.ini");
    QTest::newRow("its lock file") << QStringLiteral("zemlan.ini.lock");
  }
  void refusedWriteShowsTheErrorBox() {
    QFETCH(QString, folderInPlaceOf);
    folderInPlaceOf = dir_->path() + u'/' + folderInPlaceOf;
    // A folder under the file's name makes the write fail even for a user whom file permissions
    // would not stop.
    QVERIFY(QDir().mkpath(folderInPlaceOf));
    TZemlany& w = Create();
    QVERIFY(!w.FormDestroy());
    // The whole list is compared, so a second box for the same failure would fail the test too.
    QCOMPARE(Fake().errors, QStringList{QStringLiteral("Nastavení okna se nepodařilo uložit.\nTýká se: %1\nDůvod: na "
                                                       "tom místě není obyčejný soubor, ale složka, zařízení, roura "
                                                       "nebo socket.")
                                            .arg(folderInPlaceOf)});
  }

  void garbageFileLoadsTheDefaults() {
    QByteArray garbage;
    // 7919 is odd, so any 256 steps in a row give each byte value once: zero bytes and line ends
    // are all among the garbage.
    for (int i = 0; i < 5000; ++i) garbage.append(static_cast<char>((i * 7919) % 256));
    // The line break before [Main] puts the section header on a line of its own. The key after the
    // garbage must still be read.
    Store(garbage + "\n[Main]\nleft=33\n");
    TZemlany& w = Create();
    QCOMPARE(w.Left(), 33);
    QCOMPARE(Edit(w, "lokat3")->text(), QStringLiteral("JO70GQ"));
  }
};

ZEMLAN_TEST_MAIN(SettingsTest)
#include "settings_test.moc"
