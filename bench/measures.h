// What the window benchmarks measure with: the process's resident memory and
// a set of timings told by their median and worst.
#pragma once

#include <QFile>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace zemlan::bench {

inline long ResidentKilobytes() {
  QFile status(QStringLiteral("/proc/self/statm"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = status.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLong() * 4 : -1;
}

struct Samples {
  std::vector<double> milliseconds;
  void Print(const char* what) {
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("%s: median %.2f ms, worst %.2f ms (%zu runs)\n", what, milliseconds[milliseconds.size() / 2],
                milliseconds.back(), milliseconds.size());
  }
};

}  // namespace zemlan::bench
