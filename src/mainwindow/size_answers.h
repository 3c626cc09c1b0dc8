// Decides when the main window answers a size that the window system chose
// (a drag of the frame, a tiling, a size granted in place of another) with
// the desktop's proportions, and when it keeps that size.
//
// It hears every size the window system reports, also the echoes of the
// window's own requests that never reach the widget. A reported size is
// answered once the sizes have stayed still for `kSettleTime` and no mouse
// button is down: while the user holds the frame, window managers drop a
// request (xfwm4), apply it and put their own size back at the release
// (openbox), or move the frame by it (mutter).
//
// The window keeps a size instead of answering it when the window system
// reports it again while the request made in answer to it is still
// unanswered: it refused that request. Where the buttons cannot be known, two
// more rules keep the layout true and the drag's end proportional: a request
// without an echo after `kEchoTime` counts as dropped, the window takes the
// size the window system reported last and tries again after the wait; a
// size the user chose that comes back refused is tried again after the wait
// too. Both are tried at most `kMostRetries` times in a row. Requests and
// answers older than `kAnswerTime` are forgotten; a window that was busy
// meanwhile may then answer a size once more, which costs one more request.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

class QWindow;

namespace zemlan {

class SizeAnswers : public QObject {
 public:
  // Milliseconds that the window system's sizes stay still before one is answered.
  static constexpr int kSettleTime = 250;
  // Milliseconds that a request waits for its echo, and an answer for a refusal.
  static constexpr int kAnswerTime = 1000;
  // A refusal arrives one round trip after the answer, which itself went out
  // one wait after the size it answers: the memory spans the wait and more
  // than one as long again for the round trip.
  static_assert(kAnswerTime > 2 * kSettleTime, "an answer must be remembered until its refusal can arrive");
  // Milliseconds after which an answer's requests without an echo count as dropped.
  static constexpr int kEchoTime = kSettleTime;
  static_assert(kSettleTime + kEchoTime < kAnswerTime, "a dropped request must be found before it is forgotten");
  // How often a dropped answer is tried again: about as long as a user holds the frame still.
  static constexpr int kMostRetries = 8;

  // Milliseconds on a steady clock.
  using Clock = std::function<std::int64_t()>;

  // The window's side of it.
  struct Window {
    std::function<QSize()> held;       // the size the window holds
    std::function<void()> answer;      // asks for the desktop's proportions for it (through Asked)
    std::function<void(QSize)> take;   // lays the window out for a size, without asking for it
    std::function<bool()> buttonDown;  // whether the user may still hold the frame
  };
  explicit SizeAnswers(Window window, Clock clock = SteadyClock());

  // Hears the sizes the window system reports for `window`.
  void Watch(QWindow* window);
  // The window asked the window system for a size.
  void Asked(QSize size);
  // The window system reported a size: one it chose, or an echo of a request.
  void Reported(QSize size);
  // Whether a reported size waits to be answered. This and WaitingForEcho
  // are for a driver that keeps the time itself, as the tests do: the window
  // leaves the waits to the timers.
  bool Waiting() const { return waiting_; }
  // The sizes have stayed still: the size held is answered unless refused.
  void WaitRanOut();
  // Whether an answer waits for its echo.
  bool WaitingForEcho() const { return echoDue_.isActive() || echoWaiting_; }
  // The time for the answer's echo is over.
  void EchoTimeRanOut();
  // Whether the window is taking the window system's size (not answering it).
  bool Taking() const { return taking_; }
  // The place and size that a window held maximised or full-screen returns
  // to: the last that stood still before it was held. Qt's own normal
  // geometry is the maximised one where the window manager reports the size
  // before the state (xfwm4).
  QRect Restored(QRect now, bool held) const { return held && stable_.isValid() ? stable_ : now; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Request {
    QSize size;
    std::int64_t time;
    int answer;  // the answer it belongs to, 0 for none
  };
  struct Answer {
    QSize granted;
    std::int64_t time;
    int number;
    bool usersSize;  // the size was the user's, not one granted for a request
  };

  static Clock SteadyClock();
  void Wait();
  void Placed(QRect geometry);
  bool Held() const;
  void ForgetOlder(std::int64_t now);
  void Forget(int answer);
  int Refused(QSize granted) const;
  bool UsersSize(int answer) const;

  Window window_;
  Clock clock_;
  QTimer settled_;
  bool waiting_ = false;
  QTimer echoDue_;
  bool echoWaiting_ = false;
  bool taking_ = false;
  int retries_ = 0;
  bool userSize_ = false;  // whether the size waiting to be answered is the user's
  QSize reported_;
  QRect placed_;  // where the window system placed the window last
  std::int64_t placedAt_ = 0;
  bool placedHeld_ = false;  // whether that place is one the window manager holds
  QRect stable_;
  std::vector<Request> asked_;
  std::vector<Answer> answered_;
  int answering_ = 0;  // the answer under way, 0 for none
  int answers_ = 0;
  QWindow* watched_ = nullptr;
};

}  // namespace zemlan
