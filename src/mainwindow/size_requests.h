// Keeps the window's own size requests apart from the sizes the window system
// chooses. A window manager answers each request later, sometimes with an
// older size or with a size other than the one asked for, and an answer equal
// to the size the window holds reaches the window not at all. The window must
// neither undo its newer requests nor fight the window system without end.
//
// The window system answers within moments; a request or an answer older
// than `kAnswerTime` is forgotten. A window that was busy meanwhile may then
// answer a size once more, which costs one more request and no more.
#pragma once

#include <QSize>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zemlan {

class SizeRequests {
 public:
  static constexpr std::int64_t kAnswerTime = 1000;  // milliseconds

  // Whether a size the window system reported at `now` (milliseconds on a
  // steady clock) is the answer to an earlier request; the requests up to it
  // are answered then.
  bool IsEcho(QSize reported, std::int64_t now) {
    Forget(now);
    const auto echo = std::find_if(asked_.begin(), asked_.end(), [&](const Entry& e) { return e.size == reported; });
    if (echo == asked_.end()) return false;
    asked_.erase(asked_.begin(), echo + 1);
    return true;
  }

  // Whether to answer a size the window system chose. Not when the window
  // answered that very size a moment ago and the window system came back
  // with it: it refused what the window asked for, and the size is kept.
  bool ShouldAnswer(QSize granted, std::int64_t now) {
    Forget(now);
    const bool refused =
        std::any_of(answered_.begin(), answered_.end(), [&](const Entry& e) { return e.size == granted; });
    if (!refused) answered_.push_back({granted, now});
    return !refused;
  }

  // The window asked the window system for a size.
  void Asked(QSize size, std::int64_t now) { asked_.push_back({size, now}); }

 private:
  struct Entry {
    QSize size;
    std::int64_t time;
  };

  void Forget(std::int64_t now) {
    const auto old = [&](const Entry& e) { return now - e.time > kAnswerTime; };
    asked_.erase(std::remove_if(asked_.begin(), asked_.end(), old), asked_.end());
    answered_.erase(std::remove_if(answered_.begin(), answered_.end(), old), answered_.end());
  }

  std::vector<Entry> asked_;
  std::vector<Entry> answered_;
};

}  // namespace zemlan
