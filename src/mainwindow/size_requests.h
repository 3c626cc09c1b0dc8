// Keeps the window's own size requests apart from the sizes the window system
// chooses. A window manager answers each request later, sometimes with an
// older size or with a size other than the one asked for; the window must
// neither undo its newer requests nor fight the window system without end.
#pragma once

#include <QSize>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace zemlan {

class SizeRequests {
 public:
  // Whether a size the window system reported is the answer to an earlier
  // request; the requests up to it are answered then.
  bool IsEcho(QSize reported) {
    const auto echo = std::find(pending_.begin(), pending_.end(), reported);
    if (echo == pending_.end()) return false;
    pending_.erase(pending_.begin(), echo + 1);
    return true;
  }

  // While the window answers a size the window system chose.
  void BeginGranted(QSize granted) { granted_ = granted; }
  void EndGranted() { granted_.reset(); }

  // Whether to ask for `wanted`: not when the same size was asked for in
  // answer to the same grant before, since the window system refused it.
  bool ShouldAsk(QSize wanted) {
    if (granted_) {
      const std::pair<QSize, QSize> answer{*granted_, wanted};
      if (answer == lastAnswer_) return false;
      lastAnswer_ = answer;
    }
    return true;
  }

  // The window asked the window system for a size.
  void Asked(QSize size) {
    pending_.push_back(size);
    if (pending_.size() > kRemembered) pending_.erase(pending_.begin());
  }

 private:
  static constexpr std::size_t kRemembered = 8;
  std::vector<QSize> pending_;
  std::optional<QSize> granted_;
  std::pair<QSize, QSize> lastAnswer_;
};

}  // namespace zemlan
