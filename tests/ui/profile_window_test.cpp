// The window "Profil" as the main window drives it: its profiles are read off
// the GUI thread, and an answer that comes late never covers a newer one.
#include "profile_window.h"
#include "harness.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <string>

using namespace zemlan;
using namespace zemlan::test;

class ProfileWindowTest : public test::WindowTest {
  Q_OBJECT

 private:
  // A folder of many files named as tiles that are none: its first indexing
  // takes a good part of a second.
  static void FillWithOtherFiles(const QString& folder) {
    for (int i = 0; i < 10000; ++i)
      std::ofstream(QStringLiteral("%1/N00E000_%2.hgt").arg(folder).arg(i).toStdString()) << "not heights";
  }

  // The main window started on the pair JO60AA JO60BB, the profile opened
  // on the folder given.
  ProfileWindow* OpenedProfile(const QString& folder) {
    Open("[Locator]\nLoc1=JO60AA\nLoc2=JO60BB\n[Profil]\nData=" + folder.toUtf8() + "\n", Clock::Stopped);
    Tick(*w_);
    w_->OpenProfile();
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* profile = qobject_cast<ProfileWindow*>(top); profile && profile->isVisible()) return profile;
    }
    return nullptr;
  }
  static QString Verdict(const ProfileWindow& profile) { return Find<QLabel>(profile, "profilVerdikt")->text(); }

 private slots:
  void aProblemTypedWhileTheFolderIsReadStays() {
    QTemporaryDir folder;
    FillWithOtherFiles(folder.path());
    ProfileWindow* profile = OpenedProfile(folder.path());
    QVERIFY(profile);
    QTest::qWait(80);  // the folder is being read
    Find<QLineEdit>(*profile, "profilVyska1")->setText(QStringLiteral("x"));
    QTRY_VERIFY(
        Verdict(*profile).startsWith(QStringLiteral("„x“ není číslo (výška antény vlastní stanice). Výšky antén")));
    QTest::qWait(1000);  // long enough for the reading to end
    QVERIFY2(Verdict(*profile).startsWith(QStringLiteral("„x“ není číslo (výška antény vlastní stanice). Výšky antén")),
             qPrintable(Verdict(*profile)));
    // Mended, it is answered for the pair, with the folder's other files counted.
    Find<QLineEdit>(*profile, "profilVyska1")->setText(QStringLiteral("12"));
    QTRY_VERIFY(Verdict(*profile).startsWith(QStringLiteral("JO60AA – JO60BB")));
    QVERIFY2(Verdict(*profile).contains(QStringLiteral("přeskočeno dalších 9 997 souborů")),
             qPrintable(Verdict(*profile)));
  }

  // A download that ends while nothing is typed: the profile takes the tile
  // by itself.
  void aTileThatArrivesIsTakenWithoutAKey() {
    QTemporaryDir folder;
    ProfileWindow* profile = OpenedProfile(folder.path());
    QVERIFY(profile);
    QTRY_VERIFY(Verdict(*profile).contains(QStringLiteral("chybí výšková data: N50E012.hgt")));
    QByteArray flat;
    for (int post = 0; post < 1201 * 1201; ++post) flat.append("\x01\x2c", 2);  // 300 m
    QFile tile(folder.filePath(QStringLiteral("N50E012.hgt")));
    QVERIFY(tile.open(QIODevice::WriteOnly) && tile.write(flat) == flat.size());
    tile.close();
    QTRY_VERIFY_WITH_TIMEOUT(Verdict(*profile).contains(QStringLiteral("terén: JO60AA 300 m n. m.")), 10000);
  }

  void aFieldLeftEmptyIsNamed() {
    QTemporaryDir folder;
    ProfileWindow* profile = OpenedProfile(folder.path());
    QVERIFY(profile);
    Find<QLineEdit>(*profile, "profilKmitocet")->setText(QString());
    QTRY_VERIFY(Verdict(*profile).startsWith(QStringLiteral("Pole kmitočet je prázdné: zadej číslo")));
  }

  void thePairTypedLastIsTheOneAnswered() {
    QTemporaryDir folder;
    FillWithOtherFiles(folder.path());
    ProfileWindow* profile = OpenedProfile(folder.path());
    QVERIFY(profile);
    auto* lok2 = Find<TEdit>(*w_, "lok2");
    for (const QString& other : {QStringLiteral("JO60CC"), QStringLiteral("JO60DD"), QStringLiteral("JO60EE")}) {
      lok2->SetText(other);
      QTest::qWait(60);  // each one given to the profile while the folder is read
    }
    QTRY_VERIFY2(Verdict(*profile).startsWith(QStringLiteral("JO60AA – JO60EE")), qPrintable(Verdict(*profile)));
    QTest::qWait(500);
    QVERIFY2(Verdict(*profile).startsWith(QStringLiteral("JO60AA – JO60EE")), qPrintable(Verdict(*profile)));
    // Each reading given up for a newer pair, the last one read the whole folder.
    QVERIFY2(Verdict(*profile).contains(QStringLiteral("přeskočeno dalších 9 997 souborů")),
             qPrintable(Verdict(*profile)));
    // Closed in the middle of a reading: the program ends at once and whole.
    std::ofstream(QStringLiteral("%1/added.txt").arg(folder.path()).toStdString()) << "x";
    lok2->SetText(QStringLiteral("JO60FF"));
    QTest::qWait(50);
    w_.reset();
  }
};

ZEMLAN_TEST_MAIN(ProfileWindowTest)
#include "profile_window_test.moc"
