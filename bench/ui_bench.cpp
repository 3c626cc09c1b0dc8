// Window benchmarks, run on a real display by scripts/ui-bench.sh:
//   ui_bench startup   the main window: milliseconds to its first paint, peak memory
//   ui_bench minimal   a plain Qt window with as many widgets: the same figures
//   ui_bench fonts     that plain window with the main window's fonts: the same figures
//   ui_bench latency   milliseconds from the sixth character's key event to the distance painted
//   ui_bench latency-profile   the same with the window "Profil" open, following the pair
#include "controls.h"
#include "font_preload.h"
#include "fonts.h"
#include "paint_watch.h"
#include "qt_platform.h"
#include "zemlany.h"

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

QElapsedTimer sinceStart;

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int ReportStartup(QWidget* painted) {
  PaintWatch watch(painted, [] {
    std::printf("first paint %.2f ms, peak memory %ld kB\n", sinceStart.nsecsElapsed() / 1e6, PeakKilobytes());
    QApplication::quit();
  });
  return QApplication::exec();
}

// A control of the main window, by its design name.
template <class T>
T* Control(const QWidget& window, const char* name) {
  return window.findChild<T*>(QString::fromLatin1(name));
}

int Startup(zemlan::Platform& platform) {
  zemlan::TZemlany window(platform);
  Control<QTimer>(window, "Timer1")->stop();
  window.show();
  return ReportStartup(Control<QWidget>(window, "vysledek"));
}

// A plain Qt window with as many widgets as the main window: 13 panels, 11
// edits, 17 labels and a status bar. Given fonts go round its widgets.
int PlainWindow(const std::vector<QFont>& fonts) {
  QWidget window;
  window.resize(584, 380);
  std::vector<QWidget*> widgets;
  for (int i = 0; i < 13 + 17 + 1; ++i) widgets.push_back(new QLabel(QStringLiteral("%1").arg(i), &window));
  for (int i = 0; i < 11; ++i) widgets.push_back(new QLineEdit(&window));
  for (std::size_t i = 0; i < widgets.size() && !fonts.empty(); ++i) widgets[i]->setFont(fonts[i % fonts.size()]);
  window.show();
  return ReportStartup(widgets[13 + 17]);
}

// The main window's seven faces and sizes, the big distance as wide as the window makes it.
std::vector<QFont> DesignFonts() {
  using namespace zemlan::fonts;
  return {zemlan::MakeFont(kArial, 160, true),     zemlan::MakeFont(kArial, 48, true),
          zemlan::MakeFont(kArial, 40, true),      zemlan::MakeFont(kArial, 40, false),
          zemlan::MakeFont(kArial, 28, true),      zemlan::MakeFont(kArial, 21, true),
          zemlan::MakeFont(kArialNarrow, 21, true)};
}

int Latency(zemlan::Platform& platform, bool withProfile) {
  zemlan::TZemlany window(platform);
  Control<QTimer>(window, "Timer1")->stop();
  window.show();
  if (withProfile) {
    window.OpenProfile();
    window.activateWindow();
  }
  auto* const lok2 = Control<zemlan::TEdit>(window, "lok2");
  auto* const vysledek = Control<zemlan::TLabel>(window, "vysledek");
  Control<zemlan::TEdit>(window, "lok1")->SetText(QStringLiteral("JO70GQ"));
  // Alternating endings give alternating distances (54 km and 5 km), so that every key repaints.
  const QString stems[] = {QStringLiteral("JO70P"), QStringLiteral("JO70G")};
  const QString endings[] = {QStringLiteral("O"), QStringLiteral("R")};
  const QString distances[] = {QStringLiteral("54 km"), QStringLiteral("5 km")};
  std::vector<double> samples;
  QElapsedTimer clock;
  bool measuring = false;
  std::function<void()> next;
  PaintWatch watch(
      vysledek,
      [&] {
        // Only the paint that shows the new distance counts.
        if (!measuring || vysledek->text() != distances[samples.size() % 2]) return;
        measuring = false;
        samples.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        if (samples.size() == 200) {
          std::sort(samples.begin(), samples.end());
          std::printf("key to painted distance: median %.3f ms, 95th percentile %.3f ms, worst %.3f ms\n", samples[100],
                      samples[190], samples.back());
          QApplication::quit();
          return;
        }
        QTimer::singleShot(5, next);
      },
      PaintWatch::Calls::EveryPaint);
  next = [&] {
    const std::size_t turn = samples.size() % 2;
    lok2->SetText(stems[turn]);
    lok2->end(false);
    vysledek->repaint();  // the incomplete answer is drawn before the clock starts
    measuring = true;
    clock.start();
    QCoreApplication::postEvent(lok2, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, endings[turn]));
  };
  QTimer::singleShot(100, next);
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  sinceStart.start();
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "startup" || mode == "latency" || mode == "latency-profile") {
    // The program's own platform and start-up, made as main() makes them.
    zemlan::QtPlatform platform;
    zemlan::FontPreload fontPreload;
    QApplication app(argc, argv);
    fontPreload.Wait();
    return mode == "startup" ? Startup(platform) : Latency(platform, mode == "latency-profile");
  }
  QApplication app(argc, argv);
  if (mode == "minimal") return PlainWindow({});
  if (mode == "fonts") return PlainWindow(DesignFonts());
  std::fprintf(stderr, "usage: ui_bench startup|minimal|fonts|latency|latency-profile\n");
  return 2;
}
