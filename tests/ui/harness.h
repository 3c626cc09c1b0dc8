// Shared set-up of the window tests: a fresh recording platform and settings
// folder for each test function, the main window opened on a given
// zemlan.ini, and helpers that type and tick as a user and the clock would.
#pragma once

#include "controls.h"
#include "fake_platform.h"
#include "ini_file.h"
#include "zemlany.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace zemlan::test {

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

// A control of a window, found by its design name as the accessibility bus
// finds it; a test that names a control the window does not have stops.
template <class T>
T* Find(const QObject& window, const char* name) {
  T* control = window.findChild<T*>(QString::fromLatin1(name));
  if (control == nullptr) qFatal("no control named %s", name);
  return control;
}
inline TEdit* Edit(const QObject& window, const char* name) { return Find<TEdit>(window, name); }
inline TLabel* Label(const QObject& window, const char* name) { return Find<TLabel>(window, name); }
inline TPanel* Panel(const QObject& window, const char* name) { return Find<TPanel>(window, name); }

// The pointer entering and leaving a control, as the window system tells it.
inline void Enter(QWidget* control) {
  QEnterEvent event{QPointF(), QPointF(), QPointF()};
  QApplication::sendEvent(control, &event);
}
inline void Leave(QWidget* control) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(control, &event);
}

// One tick of a window's clock, as its timer gives it.
inline void Tick(const QObject& window) {
  QVERIFY(QMetaObject::invokeMethod(Find<QTimer>(window, "Timer1"), "timeout", Qt::DirectConnection));
}

// Points zemlan.ini into a fresh directory for the lifetime of the object.
class SettingsDirectory {
 public:
  explicit SettingsDirectory(FakePlatform& platform) { platform.settingsFile = file().toStdU16String(); }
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
  // A key as stored, or "<missing>".
  std::string Key(const char* section, const char* key) const {
    return IniFile(file().toStdString()).ReadString(section, key, "<missing>");
  }

 private:
  QTemporaryDir dir_;
};

// The base of the window tests. Each test function starts with a fresh
// platform and an empty settings folder; Open() shows the main window on it.
class WindowTest : public QObject {
  Q_OBJECT

 protected:
  enum class Clock { Running, Stopped };

  // Each test function's own: nothing recorded or set carries over to the next.
  std::unique_ptr<FakePlatform> fake_;
  std::unique_ptr<SettingsDirectory> dir_;
  std::unique_ptr<TZemlany> w_;

  FakePlatform& Fake() const { return *fake_; }

  // Opens the main window on zemlan.ini holding `ini` (without a file where
  // none is given), shown and active, with nothing recorded yet. A stopped
  // clock leaves the deferred start-up to the test.
  void Open(const std::optional<QByteArray>& ini = std::nullopt, Clock clock = Clock::Running) {
    Create(ini, clock);
    Show();
  }
  // The two halves of Open(), for a test that adds to the window between them
  // or looks at it before it is shown. A window open before is closed first.
  TZemlany& Create(const std::optional<QByteArray>& ini = std::nullopt, Clock clock = Clock::Running) {
    if (ini) dir_->Store(*ini);
    w_.reset();  // one main window at a time, as in the program
    w_ = std::make_unique<TZemlany>(Fake());
    if (clock == Clock::Stopped) Find<QTimer>(*w_, "Timer1")->stop();
    return *w_;
  }
  void Show() {
    w_->show();
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    Fake().Clear();
  }
  std::string Key(const char* section, const char* key) const { return dir_->Key(section, key); }
  // Puts a text into an edit without the answers it gives counting.
  void Prepare(TEdit* edit, const QString& text) const {
    edit->SetText(text);
    Fake().Clear();
  }
  // The texts of the main window's labels named.
  QStringList Texts(std::initializer_list<const char*> labels) const {
    QStringList texts;
    for (const char* name : labels) texts << Label(*w_, name)->text();
    return texts;
  }
  QStringList OwnWords() const { return Texts({"L01", "L02", "L03", "L05", "L06"}); }
  QStringList OtherWords() const { return Texts({"L11", "L12", "L13", "L15", "L16"}); }
  int Beeps() const { return Fake().Count(QStringLiteral("beep")); }

 protected slots:
  // A test class with a set-up of its own calls these first and last.
  void init() {
    fake_ = std::make_unique<FakePlatform>();
    dir_ = std::make_unique<SettingsDirectory>(*fake_);
  }
  void cleanup() {
    w_.reset();
    dir_.reset();
    fake_.reset();
  }
};

}  // namespace zemlan::test

// Runs a Qt Test class under the program's own application object.
#define ZEMLAN_TEST_MAIN(TestClass)          \
  int main(int argc, char** argv) {          \
    QApplication app(argc, argv);            \
    app.setAttribute(Qt::AA_Use96Dpi, true); \
    TestClass test;                          \
    QTEST_SET_MAIN_SOURCE_PATH               \
    return QTest::qExec(&test, argc, argv);  \
  }
