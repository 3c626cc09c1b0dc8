// Decides when the main window answers a size that the window system chose
// (a drag of the frame, a tiling, a size granted in place of another) with
// the desktop's proportions, and when it keeps that size.
//
// It hears every size the window system reports, also the echoes of the
// window's own requests that never reach the widget. A reported size is
// answered once the sizes have stayed still for `kSettleTime`: while the user
// drags the frame, answers would only be dropped. The window keeps a size
// instead of answering it when the window system reports it again while the
// request made in answer to it is still unanswered: it refused that request.
// Requests and answers older than `kAnswerTime` are forgotten; a window that
// was busy meanwhile may then answer a size once more, which costs one more
// request and no more.
//
// Some window managers drop a request without a word while the user holds
// the frame (xfwm4), and the window would be laid out for a size it does not
// have: an answer still unanswered after `kEchoTime` takes the size the
// window system reported last, and is tried again after the wait.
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
  static constexpr std::int64_t kAnswerTime = 1000;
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

  // `held` is the size the window holds; `answer` asks for the desktop's
  // proportions for it (through Asked); `take` lays the window out for a size
  // the window system holds, without asking for it.
  SizeAnswers(std::function<QSize()> held, std::function<void()> answer, std::function<void(QSize)> take,
              Clock clock = SteadyClock());

  // Hears the sizes the window system reports for `window`.
  void Watch(QWindow* window);
  // The window asked the window system for a size.
  void Asked(QSize size);
  // The window system reported a size: one it chose, or an echo of a request.
  void Reported(QSize size);
  // Whether a reported size waits to be answered.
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
  };

  static Clock SteadyClock();
  void Wait();
  void Placed(QRect geometry);
  bool Held() const;
  void Forget(std::int64_t now);
  bool Refused(QSize granted) const;

  std::function<QSize()> held_;
  std::function<void()> answer_;
  std::function<void(QSize)> take_;
  Clock clock_;
  QTimer settled_;
  bool waiting_ = false;
  QTimer echoDue_;
  bool echoWaiting_ = false;
  bool taking_ = false;
  int retries_ = 0;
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
