// Shared set-up of the window tests: the application with a recording
// platform, and helpers that type as a user would.
#pragma once

#include "controls.h"
#include "fake_platform.h"

#include <QApplication>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace zemlan::test {

// The one platform of a test program: the application and every window use it.
FakePlatform& Fake();

// Types text into a widget, one key event per character (non-ASCII too).
inline void Type(QWidget* widget, const QString& text) {
  for (QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Replaces the text of an edit by typing, as a user who selected it all.
inline void Retype(TEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  Type(edit, text);
}

// Puts a text into an edit without the answers it gives counting.
inline void Prepare(TEdit* edit, const QString& text) {
  edit->SetText(text);
  Fake().Clear();
}

// Points zemlan.ini into a fresh directory for the lifetime of the object.
class SettingsDirectory {
 public:
  SettingsDirectory() { Fake().settingsFile = file().toStdU16String(); }
  QString path() const { return dir_.path(); }
  QString file() const { return dir_.filePath(QString::fromLatin1(settings::kFileName)); }
  // Writes zemlan.ini as the bytes given.
  void Store(const QByteArray& content) const {
    QFile out(file());
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(content);
  }
  QByteArray Stored() const {
    QFile in(file());
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace zemlan::test

// Runs a Qt Test class under the program's own application object.
#define ZEMLAN_TEST_MAIN(TestClass)          \
  namespace zemlan::test {                   \
  FakePlatform& Fake() {                     \
    static FakePlatform platform;            \
    return platform;                         \
  }                                          \
  }                                          \
  int main(int argc, char** argv) {          \
    QApplication app(argc, argv);            \
    app.setAttribute(Qt::AA_Use96Dpi, true); \
    TestClass test;                          \
    QTEST_SET_MAIN_SOURCE_PATH               \
    return QTest::qExec(&test, argc, argv);  \
  }
