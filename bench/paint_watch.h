// Waiting for a widget's paints in the benchmarks, each wait with a bound.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <utility>

// Calls `done` from the event loop after a paint of `watched` has been
// handled: after the first paint only, or with Calls::EveryPaint after each.
// Where no paint comes within the bound (none at all, or none after the last
// one), the benchmark says so and ends with status 1.
class PaintWatch : public QObject {
 public:
  enum class Calls { First, EveryPaint };
  static constexpr int kBoundMs = 10000;

  PaintWatch(QObject* watched, std::function<void()> done, Calls calls = Calls::First)
      : done_(std::move(done)), calls_(calls) {
    watched->installEventFilter(this);
    bound_.setSingleShot(true);
    bound_.setInterval(kBoundMs);
    connect(&bound_, &QTimer::timeout, [] {
      std::fprintf(stderr, "no paint within %d ms: the benchmark ends\n", kBoundMs);
      QCoreApplication::exit(1);
    });
    bound_.start();
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint || !done_) return false;
    if (calls_ == Calls::First) {
      bound_.stop();
      QTimer::singleShot(0, std::exchange(done_, nullptr));
    } else {
      bound_.start();
      QTimer::singleShot(0, this, [this] { done_(); });
    }
    return false;
  }

 private:
  std::function<void()> done_;
  Calls calls_;
  QTimer bound_;
};
