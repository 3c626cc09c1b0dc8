// Waiting for a widget's first paint in the benchmarks.
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

// Calls `done` once, from the event loop, after the first paint of `watched`
// has been handled.
class PaintWatch : public QObject {
 public:
  PaintWatch(QObject* watched, std::function<void()> done) : done_(std::move(done)) {
    watched->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && done_) QTimer::singleShot(0, std::exchange(done_, nullptr));
    return false;
  }

 private:
  std::function<void()> done_;
};
