// Map benchmarks, run on a real display by scripts/ui-bench.sh:
//   map_bench open      a click on the course to the map's first paint, world data loading
//                       included, and the resident memory that the open map adds
//   map_bench repaint   at 1000 x 1000 pixels and a radius of 1000 km (the 50m data): the
//                       window's repaint, the drawing of the base that the window keeps as an
//                       image, and the whole drawing of the map when the zoom changes
//   map_bench export    reading the world data once, and writing the map as PDF, SVG and PNG
//   map_bench log FILE  a contest log shown in the map window at 1000 x 1000 pixels: the resident
//                       memory it adds, the drawing of its layer, the window's drawing after a
//                       zoom and its repaint, each with and without the log
#include "log_painter.h"
#include "map_export.h"
#include "map_painter.h"
#include "map_view.h"
#include "map_window.h"
#include "measures.h"
#include "paint_watch.h"
#include "qt_platform.h"
#include "zemlany.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using zemlan::bench::ResidentKilobytes;
using zemlan::bench::Samples;

int Open(zemlan::Platform& platform) {
  zemlan::TZemlany window(platform);
  window.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
  window.show();
  window.findChild<zemlan::TEdit*>(QStringLiteral("lok2"))->SetText(QStringLiteral("JN89PR"));
  auto* azimut = window.findChild<zemlan::TLabel*>(QStringLiteral("azimut"));
  QElapsedTimer clock;
  long before = 0;
  QTimer::singleShot(300, [&] {
    before = ResidentKilobytes();
    const QPoint centre = azimut->rect().center();
    clock.start();
    QMouseEvent press(QEvent::MouseButtonPress, centre, azimut->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, azimut->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(azimut, &press);
    QApplication::sendEvent(azimut, &release);
    auto* view = window.findChild<zemlan::map::MapView*>();
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!view) view = top->findChild<zemlan::map::MapView*>();
    }
    new PaintWatch(view, [&] {
      std::printf("click to first paint %.2f ms, resident memory added %ld kB\n", clock.nsecsElapsed() / 1e6,
                  ResidentKilobytes() - before);
      QApplication::quit();
    });
  });
  return QApplication::exec();
}

int Repaint() {
  using namespace zemlan::map;
  MapView view(nullptr);
  view.resize(1000, 1000);
  view.SetScene(SceneOf({"JO70GQ", "JN89PR", {{"JN79AX", "OK1A"}}}), *zemlan::LocatorCentre("JO70GQ"));
  view.SetRadiusKm(1000);
  view.show();
  QTimer::singleShot(300, [&] {
    Samples cached;
    for (int i = 0; i < 100; ++i) {
      QElapsedTimer clock;
      clock.start();
      view.repaint();
      cached.milliseconds.push_back(clock.nsecsElapsed() / 1e6);
    }
    cached.Print("repaint of the window at 1000 x 1000");
    Samples base;
    Samples whole;
    QImage image(1000, 1000, QImage::Format_RGB32);
    const MapStack stack(view.Content());
    const MapFrame frame = stack.Frame(view.Centre(), QRectF(image.rect()), 1000);
    for (int i = 0; i < 30; ++i) {
      QElapsedTimer clock;
      clock.start();
      QPainter painter(&image);
      std::vector<QRectF> labels;
      PaintLayers(painter, frame, stack, 0, stack.BaseCount(), labels);
      base.milliseconds.push_back(clock.nsecsElapsed() / 1e6);
      PaintLayers(painter, frame, stack, stack.BaseCount(), stack.Layers().size(), labels);
      whole.milliseconds.push_back(clock.nsecsElapsed() / 1e6);
    }
    base.Print("base drawing at 1000 x 1000, 50m data (land, coasts, grid, rings)");
    whole.Print("whole drawing at 1000 x 1000, 50m data (after a zoom)");
    QApplication::quit();
  });
  return QApplication::exec();
}

int Export() {
  using namespace zemlan::map;
  const MapScene scene = SceneOf({"JO70GQ", "JN89PR", {}});
  const QString folder = QDir::tempPath();
  QElapsedTimer loading;
  loading.start();
  BuiltInWorldMap();
  std::printf("reading the compiled-in world data: %.2f ms\n", loading.nsecsElapsed() / 1e6);
  for (const char* ending : {"pdf", "svg", "png"}) {
    Samples samples;
    const QString path = folder + QStringLiteral("/zemlan-map-bench.") + QLatin1String(ending);
    for (int i = 0; i < 10; ++i) {
      QElapsedTimer clock;
      clock.start();
      if (SavePicture(path, {*zemlan::LocatorCentre("JO70GQ"), 1000, {scene}})) return 1;
      samples.milliseconds.push_back(clock.nsecsElapsed() / 1e6);
    }
    QFile::remove(path);
    samples.Print(("export " + std::string(ending)).c_str());
  }
  return 0;
}

// The window's drawing after each of a run of zooms in and out, and its
// repaint with nothing changed.
void MeasureZoomAndRepaint(zemlan::map::MapView& view, const char* what) {
  Samples zoomed;
  Samples cached;
  for (int i = 0; i < 20; ++i) {
    view.Zoom(i % 2 == 0 ? 1 : -1);
    QElapsedTimer clock;
    clock.start();
    view.repaint();
    zoomed.milliseconds.push_back(clock.nsecsElapsed() / 1e6);
    clock.start();
    view.repaint();
    cached.milliseconds.push_back(clock.nsecsElapsed() / 1e6);
  }
  zoomed.Print((std::string("drawing after a zoom, ") + what).c_str());
  cached.Print((std::string("repaint, ") + what).c_str());
}

int Log(zemlan::Platform& platform, const QString& file) {
  using namespace zemlan::map;
  zemlan::TZemlany window(platform);
  window.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
  window.findChild<zemlan::TEdit*>(QStringLiteral("lok1"))->SetText(QStringLiteral("JO70GQ"));
  window.OpenMap();
  MapView* view = nullptr;
  zemlan::MapWindow* map = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<zemlan::MapWindow*>(top)) map = found;
  }
  view = map->findChild<MapView*>();
  map->resize(1008, 1060);
  QTimer::singleShot(300, [&] {
    view->SetRadiusKm(1000);
    MeasureZoomAndRepaint(*view, "no log");
    const long before = ResidentKilobytes();
    QElapsedTimer loading;
    loading.start();
    map->ShowLogs({file});
    const double call = loading.nsecsElapsed() / 1e6;
    // The log is read off the GUI thread: the longest that the event loop
    // was kept from turning meanwhile is how long the window froze.
    double longest = call;
    QElapsedTimer turn;
    turn.start();
    while (!view->Log()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      longest = std::max(longest, turn.nsecsElapsed() / 1e6);
      turn.restart();
    }
    const double shown = loading.nsecsElapsed() / 1e6;
    turn.restart();
    view->repaint();
    std::printf(
        "loading the log: %.1f ms until shown, the window's longest freeze %.1f ms, its first drawing %.1f ms\n", shown,
        longest, turn.nsecsElapsed() / 1e6);
    view->SetRadiusKm(1000);
    view->repaint();
    std::printf("%zu contacts shown: resident memory added %ld kB\n", view->Log()->contacts.size(),
                ResidentKilobytes() - before);
    MeasureZoomAndRepaint(*view, "with the log");
    view->SetRadiusKm(kWorldRadiusKm);
    MeasureZoomAndRepaint(*view, "with the log, from the world's view");
    Samples ground;
    Samples markers;
    Samples labels;
    QImage image(view->size(), QImage::Format_RGB32);
    const MapFrame frame(Projection(view->Centre()), QRectF(image.rect()), 1000, kSectorBarRoom);
    for (int i = 0; i < 20; ++i) {
      QPainter painter(&image);
      QElapsedTimer clock;
      clock.start();
      PaintLogBeneath(painter, frame, *view->Log());
      ground.milliseconds.push_back(clock.nsecsElapsed() / 1e6);
      clock.start();
      PaintLogMarkers(painter, *view->Log(), PlaceMarkers(frame, *view->Log()));
      markers.milliseconds.push_back(clock.nsecsElapsed() / 1e6);
      clock.start();
      PaintLogLabels(painter, PlaceLogLabels(frame, *view->Log()));
      labels.milliseconds.push_back(clock.nsecsElapsed() / 1e6);
    }
    ground.Print("the log's squares, sector bars and ODX line");
    markers.Print("the log's markers");
    labels.Print("the log's labels");
    QApplication::quit();
  });
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  QApplication app(argc, argv);
  zemlan::QtPlatform platform;
  if (mode == "open") return Open(platform);
  if (mode == "repaint") return Repaint();
  if (mode == "export") return Export();
  if (mode == "log" && argc > 2) return Log(platform, QString::fromLocal8Bit(argv[2]));
  std::fprintf(stderr, "usage: map_bench open|repaint|export|log FILE\n");
  return 2;
}
