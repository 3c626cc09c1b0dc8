#include "profile_calculator.h"

#include "czech_reason.h"
#include "elevation_folder.h"
#include "file_path.h"

#include <QMetaObject>
#include <QObject>

#include <chrono>

#include <system_error>

namespace zemlan::profile {
namespace {

constexpr std::size_t kSkippedShown = 3;
constexpr std::size_t kMissingTilesShown = 8;
// A look at the folder while nothing is typed comes at most once in this
// many times as long as the last look took: a folder that takes long to look
// at costs at most 2 % of a core.
constexpr int kLooksApart = 50;

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The folder's problems: first that it cannot be read, which explains the
// tiles missing below, last what it holds that is no tile, in a few lines for
// a folder of many other files, not in hundreds.
QStringList FolderUnreadable(const QString& folder, const terrain::ElevationFolder& tiles) {
  if (tiles.Readable()) return {};
  return {QStringLiteral("složku výškových dat „%1“ nelze číst: %2").arg(folder, Text(CzechReason(tiles.ReadError())))};
}

QStringList FolderSkipped(const terrain::ElevationFolder& tiles) {
  QStringList lines;
  for (const std::string& line : terrain::SkippedLines(tiles.Problems(), kSkippedShown)) lines << Text(line);
  return lines;
}

}  // namespace

ProfileCalculator::ProfileCalculator(QObject* receiver, std::function<void(const ProfileAnswer&)> answered)
    : receiver_(receiver), answered_(std::move(answered)) {}

ProfileCalculator::~ProfileCalculator() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    interrupted_ = true;
    waiting_.reset();
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void ProfileCalculator::Calculate(ProfileJob job) {
  const int number = ++newest_;
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread([this] { Work(); });
    } catch (const std::system_error&) {
      if (std::optional<ProfileAnswer> answer = Answer(job)) Deliver(number, std::move(*answer));
      return;
    }
  }
  {
    const std::lock_guard lock(mutex_);
    waiting_.emplace(number, std::move(job));
    interrupted_ = true;
  }
  wake_.notify_one();
}

void ProfileCalculator::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || waiting_; });
    if (stopping_) return;
    const auto [number, job] = std::move(*waiting_);
    waiting_.reset();
    interrupted_ = false;
    lock.unlock();
    std::optional<ProfileAnswer> answer = Answer(job);
    lock.lock();
    if (answer && !waiting_) Deliver(number, std::move(*answer));
  }
}

std::optional<ProfileAnswer> ProfileCalculator::Answer(const ProfileJob& job) {
  const auto now = std::chrono::steady_clock::now();
  if (job.onlyIfChanged && (job.folder != folder_ || now < nextLook_)) return std::nullopt;
  bool changed = true;
  if (job.folder != folder_) {
    folder_ = job.folder;
    tiles_.reset();
    if (!folder_.isEmpty()) {
      tiles_ = std::make_unique<terrain::ElevationFolder>(FilePath(folder_), [this] { return interrupted_.load(); });
    }
  } else if (tiles_) {
    changed = tiles_->Refresh();
  }
  nextLook_ = now + kLooksApart * (std::chrono::steady_clock::now() - now);
  if (tiles_ && tiles_->Abandoned()) return std::nullopt;
  if (job.onlyIfChanged && !changed) return std::nullopt;
  terrain::NoHeights none;
  terrain::HeightSource& heights = tiles_ ? static_cast<terrain::HeightSource&>(*tiles_) : none;
  ProfileAnswer answer{terrain::MakeProfile(job.request, heights), job.names, {}};
  if (tiles_) answer.lines << FolderUnreadable(folder_, *tiles_);
  for (const std::string& line : terrain::ProfileLines(answer.profile, job.request, job.names, kMissingTilesShown))
    answer.lines << Text(line);
  if (tiles_) answer.lines << FolderSkipped(*tiles_);
  return answer;
}

void ProfileCalculator::Deliver(int number, ProfileAnswer answer) {
  QMetaObject::invokeMethod(
      receiver_,
      [this, number, answer = std::move(answer)] {
        if (number == newest_) answered_(answer);
      },
      Qt::QueuedConnection);
}

}  // namespace zemlan::profile
