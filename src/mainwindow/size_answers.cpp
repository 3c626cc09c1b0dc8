#include "size_answers.h"

#include <QElapsedTimer>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <utility>

namespace zemlan {

SizeAnswers::SizeAnswers(Window window, Clock clock) : window_(std::move(window)), clock_(std::move(clock)) {
  settled_.setSingleShot(true);
  settled_.setInterval(kSettleTime);
  connect(&settled_, &QTimer::timeout, this, &SizeAnswers::WaitRanOut);
  echoDue_.setSingleShot(true);
  echoDue_.setInterval(kEchoTime);
  connect(&echoDue_, &QTimer::timeout, this, &SizeAnswers::EchoTimeRanOut);
}

SizeAnswers::Clock SizeAnswers::SteadyClock() {
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  return [started] { return started->elapsed(); };
}

void SizeAnswers::Watch(QWindow* window) {
  if (window == nullptr || window == watched_) return;
  if (watched_ != nullptr) watched_->removeEventFilter(this);
  watched_ = window;
  placed_ = window->geometry();
  window->installEventFilter(this);
}

// The window's own widget hears only sizes other than the one it holds; the
// window beneath it hears each size the window system reports.
bool SizeAnswers::eventFilter(QObject* watched, QEvent* event) {
  if (watched != watched_) return false;
  // Where the window manager reports the maximised size before the state,
  // the place just reported is already the maximised one.
  if (event->type() == QEvent::WindowStateChange && Held() && clock_() - placedAt_ < kSettleTime) placedHeld_ = true;
  if (!event->spontaneous()) return false;
  if (event->type() == QEvent::Resize) {
    const QSize size = static_cast<QResizeEvent*>(event)->size();
    Placed({placed_.topLeft(), size});
    Reported(size);
  } else if (event->type() == QEvent::Move) {
    Placed({static_cast<QMoveEvent*>(event)->pos(), placed_.size()});
  }
  return false;
}

bool SizeAnswers::Held() const {
  return (watched_->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

void SizeAnswers::Placed(QRect geometry) {
  const std::int64_t now = clock_();
  if (now - placedAt_ >= kSettleTime && !placedHeld_) stable_ = placed_;
  placed_ = geometry;
  placedAt_ = now;
  placedHeld_ = Held();
}

void SizeAnswers::Asked(QSize size) { asked_.push_back({size, clock_(), answering_}); }

void SizeAnswers::Reported(QSize size) {
  ForgetOlder(clock_());
  reported_ = size;
  const auto echo = std::find_if(asked_.begin(), asked_.end(), [&](const Request& r) { return r.size == size; });
  if (echo != asked_.end()) {
    // The requests before it are answered too: the window system answers in order.
    asked_.erase(asked_.begin(), echo + 1);
    return;
  }
  // A size reported while no request is on its way is the user's.
  if (asked_.empty()) {
    userSize_ = true;
    retries_ = 0;
  } else {
    userSize_ = false;
  }
  Wait();
}

void SizeAnswers::Wait() {
  waiting_ = true;
  settled_.start();
}

void SizeAnswers::WaitRanOut() {
  settled_.stop();
  waiting_ = false;
  // Answered only once the user lets go: a window manager drops, puts back
  // or misreads a request made while the user holds its frame.
  if (window_.buttonDown()) {
    Wait();
    return;
  }
  const std::int64_t now = clock_();
  ForgetOlder(now);
  const QSize granted = window_.held();
  const int refused = Refused(granted);
  if (refused != 0) {
    // A size the user chose, put back while the user still holds the frame
    // (mutter): tried again after the wait. A size the window system chose
    // in place of the one asked for is kept.
    if (UsersSize(refused) && retries_ < kMostRetries) {
      ++retries_;
      Forget(refused);
      userSize_ = true;
      Wait();
    }
    return;
  }
  answered_.push_back({granted, now, ++answers_, userSize_});
  answering_ = answers_;
  window_.answer();
  answering_ = 0;
  echoWaiting_ = true;
  echoDue_.start();
}

void SizeAnswers::EchoTimeRanOut() {
  echoDue_.stop();
  echoWaiting_ = false;
  const int answer = answers_;
  const auto unanswered = [&](const Request& r) { return r.answer == answer; };
  if (!reported_.isValid() || window_.held() == reported_ || std::none_of(asked_.begin(), asked_.end(), unanswered))
    return;
  // Dropped: the window system still holds the size it reported last.
  Forget(answer);
  taking_ = true;
  window_.take(reported_);
  taking_ = false;
  if (retries_ < kMostRetries) {
    ++retries_;
    Wait();
  }
}

// The answer to the size whose request is still unanswered, 0 for none.
int SizeAnswers::Refused(QSize granted) const {
  const auto refused = std::find_if(answered_.begin(), answered_.end(), [&](const Answer& a) {
    return a.granted == granted &&
           std::any_of(asked_.begin(), asked_.end(), [&](const Request& r) { return r.answer == a.number; });
  });
  return refused == answered_.end() ? 0 : refused->number;
}

bool SizeAnswers::UsersSize(int answer) const {
  return std::any_of(answered_.begin(), answered_.end(),
                     [&](const Answer& a) { return a.number == answer && a.usersSize; });
}

// The requests of an answer will not be answered any more.
void SizeAnswers::Forget(int answer) {
  asked_.erase(std::remove_if(asked_.begin(), asked_.end(), [&](const Request& r) { return r.answer == answer; }),
               asked_.end());
}

void SizeAnswers::ForgetOlder(std::int64_t now) {
  const auto old = [&](const auto& entry) { return now - entry.time > kAnswerTime; };
  asked_.erase(std::remove_if(asked_.begin(), asked_.end(), old), asked_.end());
  answered_.erase(std::remove_if(answered_.begin(), answered_.end(), old), answered_.end());
}

}  // namespace zemlan
