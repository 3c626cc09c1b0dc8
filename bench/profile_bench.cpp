// Terrain profile benchmarks on six SRTM tiles of 1 arc second made here
// (3601 x 3601 posts, 25 MB each), run by scripts/profile-bench.sh:
//   the first profile of 300 km from a folder not yet read (indexing and
//   opening the tiles included), the same profile again, the resident memory
//   that they add; the window's chart drawn at 1000 px, its repaint, and the
//   readout's answer to a pointer move; a folder of 10,000 files that are no
//   tiles, indexed and looked at again.
#include "elevation_folder.h"
#include "measures.h"
#include "profile.h"
#include "profile_painter.h"
#include "profile_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kPosts = 3601;
constexpr double kDegree = std::numbers::pi / 180;

using zemlan::bench::ResidentKilobytes;
using zemlan::bench::Samples;

template <typename Work>
Samples Time(int runs, Work work) {
  Samples samples;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    work();
    samples.milliseconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  return samples;
}

// Hills of a few hundred metres, different on every post.
void WriteTile(const QString& folder, int south, int west) {
  std::vector<char> row(kPosts * 2);
  std::ofstream file(QStringLiteral("%1/N%2E%3.hgt")
                         .arg(folder)
                         .arg(south, 2, 10, QLatin1Char('0'))
                         .arg(west, 3, 10, QLatin1Char('0'))
                         .toStdString(),
                     std::ios::binary);
  for (int r = 0; r < kPosts; ++r) {
    for (int c = 0; c < kPosts; ++c) {
      const double latitude = south + 1 - r / 3600.0;
      const double longitude = west + c / 3600.0;
      const auto height = static_cast<std::int16_t>(400 + 250 * std::sin(latitude * 37) * std::cos(longitude * 29) +
                                                    30 * std::sin(latitude * 900 + longitude * 700));
      row[static_cast<std::size_t>(c) * 2] = static_cast<char>(static_cast<std::uint16_t>(height) >> 8);
      row[static_cast<std::size_t>(c) * 2 + 1] = static_cast<char>(height & 0xff);
    }
    file.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
}

// A folder of 10,000 files named as tiles that are none, beside one tile: the
// first indexing, a look at the folder unchanged, and one after a file came.
void JunkFolder() {
  QTemporaryDir folder;
  WriteTile(folder.path(), 49, 6);
  for (int i = 0; i < 10000; ++i) {
    std::ofstream(QStringLiteral("%1/N00E000_%2.hgt").arg(folder.path()).arg(i).toStdString()) << std::string(100, 'x');
  }
  std::optional<zemlan::terrain::ElevationFolder> junk;
  Time(1, [&] { junk.emplace(folder.path().toStdString()); }).Print("10,000 files that are no tiles: first indexing");
  Time(20, [&] { junk->Refresh(); }).Print("10,000 files that are no tiles: folder unchanged");
  int added = 0;
  Time(20, [&] {
    std::ofstream(QStringLiteral("%1/added_%2.txt").arg(folder.path()).arg(added++).toStdString()) << "x";
    junk->Refresh();
  }).Print("10,000 files that are no tiles: a file added");
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir folder;
  for (int south = 49; south <= 50; ++south) {
    for (int west = 6; west <= 8; ++west) WriteTile(folder.path(), south, west);
  }
  // About 300 km from the south-west to the north-east of the six tiles.
  const zemlan::terrain::ProfileRequest request{{49.05 * kDegree, 6.05 * kDegree}, {50.98 * kDegree, 8.95 * kDegree}};
  const long before = ResidentKilobytes();
  // GDAL and its libraries, loaded with the first folder.
  Time(1, [&] {
    const zemlan::terrain::ElevationFolder empty(folder.path().toStdString() + "/none");
  }).Print("loading GDAL with the first folder");
  const long loaded = ResidentKilobytes();
  std::printf("%s: %ld kB\n", "resident memory of GDAL's libraries", loaded - before);
  zemlan::terrain::Profile profile;
  Time(1, [&] {
    zemlan::terrain::ElevationFolder fresh(folder.path().toStdString());
    profile = zemlan::terrain::MakeProfile(request, fresh);
  }).Print("first profile, folder not yet read");
  std::printf("  %.1f km, %zu samples, %zu without data\n", profile.distanceKm, profile.samples.size(),
              profile.unknownSamples);
  Time(5, [&] {
    zemlan::terrain::ElevationFolder fresh(folder.path().toStdString());
    profile = zemlan::terrain::MakeProfile(request, fresh);
  }).Print("profile from a folder read anew");
  zemlan::terrain::ElevationFolder kept(folder.path().toStdString());
  profile = zemlan::terrain::MakeProfile(request, kept);
  Time(20, [&] {
    kept.Refresh();
    profile = zemlan::terrain::MakeProfile(request, kept);
  }).Print("profile again, tiles open");
  std::printf("%s: %ld kB\n", "resident memory added by the profiles", ResidentKilobytes() - loaded);

  QImage image(1000, 500, QImage::Format_RGB32);
  Time(20, [&] {
    QPainter painter(&image);
    zemlan::profile::PaintProfile(painter, QRectF(0, 0, 1000, 500), profile, {"JN39AB", "JO50XX"});
  }).Print("chart drawn at 1000 x 500 px");
  zemlan::profile::ProfileView view(nullptr);
  view.resize(1000, 500);
  view.show();
  view.Show(profile, {"JN39AB", "JO50XX"}, {});
  QApplication::processEvents();
  Time(20, [&] { view.repaint(); }).Print("window repaint at 1000 px");
  int x = 100;
  Time(200, [&] {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, 250), QPointF(x, 250), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    view.repaint();
    x = x % 900 + 3;
  }).Print("pointer move: readout and repaint");
  JunkFolder();
  return 0;
}
