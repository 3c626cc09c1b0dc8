// The window's profiles, calculated on a thread of their own. The first look
// at a folder of tiles, a look after it changed and a path into tiles not yet
// opened take a fraction of a second, which the windows typed into must not
// wait for.
#pragma once

#include "profile.h"
#include "profile_text.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QObject;

namespace zemlan {

namespace terrain {
class ElevationFolder;
}

namespace profile {

struct ProfileJob {
  QString folder;  // of the elevation data; empty where none is chosen
  terrain::ProfileRequest request;
  terrain::EndNames names;
  // Answered only where the folder changed since the last job, and given up
  // where the folder was looked at a moment ago.
  bool onlyIfChanged = false;
};

struct ProfileAnswer {
  terrain::Profile profile;
  terrain::EndNames names;
  QStringList lines;  // the verdict, and what the folder holds that was passed over
};

// Only the newest job is answered: one given while another is in hand takes
// the place of any that still waits and ends the reading of the folder in
// hand, and an answer overtaken by a newer job is dropped. Where no thread
// can start, the job is done at once.
class ProfileCalculator {
 public:
  // `answered` is called on the thread of `receiver`, through its event loop.
  ProfileCalculator(QObject* receiver, std::function<void(const ProfileAnswer&)> answered);
  ProfileCalculator(const ProfileCalculator&) = delete;
  ProfileCalculator& operator=(const ProfileCalculator&) = delete;
  // Waits for the job in hand; one still waiting is given up.
  ~ProfileCalculator();

  // Both called on the thread of the receiver.
  void Calculate(ProfileJob job);
  // The jobs given so far are answered no more.
  void Forget() { ++newest_; }

 private:
  void Work();
  // Reads the tiles and answers the job, on one thread at a time; nothing
  // where a newer job came meanwhile, or the calculator is going.
  std::optional<ProfileAnswer> Answer(const ProfileJob& job);
  void Deliver(int number, ProfileAnswer answer);

  QObject* receiver_;
  std::function<void(const ProfileAnswer&)> answered_;
  int newest_ = 0;  // on the receiver's thread only

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<std::pair<int, ProfileJob>> waiting_;
  bool stopping_ = false;
  // A newer job waits, or the calculator is going: the reading in hand is given up.
  std::atomic<bool> interrupted_ = false;
  std::thread thread_;

  // Used by Answer only.
  std::chrono::steady_clock::time_point nextLook_;  // of a job answered only where the folder changed
  QString folder_;
  std::unique_ptr<terrain::ElevationFolder> tiles_;
};

}  // namespace profile
}  // namespace zemlan
