#include "rotator_link.h"

#include "rotator_session.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zemlan::rotator {
namespace {

enum Action { kTurn, kRead, kStop };

using Clock = std::chrono::steady_clock;

// Hamlib's own bound on an answer, and half a second for the thread to hand
// it over: each exchange with the rotator has that long, however many a
// request takes.
constexpr int kOverdueMs = kAnswerTimeoutMs + 500;

}  // namespace

// A request, and once performed, its outcome.
struct RotatorReply {
  int action = kRead;
  double course = 0;
  RequestResult outcome;
};

// The thread that talks to the rotator. Its state is shared with the thread,
// which outlives the worker when the worker is abandoned in the middle of a
// request: it then ends once Hamlib returns, and delivers nothing more.
class RotatorWorker {
 public:
  using Deliver = std::function<void(const RotatorReply&)>;

  RotatorWorker(RotatorAddress address, Deliver deliver) : shared_(std::make_shared<Shared>()) {
    shared_->deliver = std::move(deliver);
    thread_ = std::thread(Run, shared_, std::move(address));
  }
  RotatorWorker(const RotatorWorker&) = delete;
  RotatorWorker& operator=(const RotatorWorker&) = delete;
  // Never waits for the rotator: an idle thread is joined (closing the
  // rotator is quick), a busy one is left to end by itself.
  ~RotatorWorker() {
    bool busy = false;
    {
      const std::lock_guard<std::mutex> lock(shared_->mutex);
      shared_->abandoned = true;
      shared_->deliver = nullptr;
      busy = shared_->calling;
    }
    shared_->wake.notify_one();
    if (busy) {
      thread_.detach();
    } else {
      thread_.join();
    }
  }

  // How long the exchange under way has taken; 0 while none is.
  int ExchangeMs() const {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    if (!shared_->calling) return 0;
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - shared_->exchangeBegan).count());
  }

  // Whether the request under way has sent a turn's course.
  bool CourseSent() const {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->calling && shared_->courseSent;
  }

  // Replaces a request still waiting, which is then never answered; true
  // where it did.
  bool Post(int action, double course) {
    bool replaced = false;
    {
      const std::lock_guard<std::mutex> lock(shared_->mutex);
      replaced = !shared_->requests.empty();
      shared_->requests.clear();
      shared_->requests.push_back({action, course, {}});
    }
    shared_->wake.notify_one();
    return replaced;
  }

 private:
  struct Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<RotatorReply> requests;
    bool abandoned = false;
    bool calling = false;
    bool courseSent = false;
    Clock::time_point exchangeBegan;
    Deliver deliver;
  };

  static RequestResult Perform(RotatorSession& session, const RotatorReply& request) {
    switch (request.action) {
      case kTurn:
        return session.Turn(request.course);
      case kStop:
        return session.Stop();
      default:
        return session.ReadPosition();
    }
  }

  static void Run(const std::shared_ptr<Shared>& shared, const RotatorAddress& address) {
    RotatorSession session(address, [&shared](bool sendsCourse) {
      const std::lock_guard<std::mutex> lock(shared->mutex);
      shared->exchangeBegan = Clock::now();
      shared->courseSent = shared->courseSent || sendsCourse;
    });
    std::unique_lock<std::mutex> lock(shared->mutex);
    for (;;) {
      shared->wake.wait(lock, [&] { return shared->abandoned || !shared->requests.empty(); });
      if (shared->abandoned) return;
      RotatorReply reply = shared->requests.front();
      shared->requests.pop_front();
      shared->calling = true;
      shared->courseSent = false;
      shared->exchangeBegan = Clock::now();
      lock.unlock();
      reply.outcome = Perform(session, reply);
      lock.lock();
      shared->calling = false;
      if (shared->abandoned) return;
      shared->deliver(reply);
    }
  }

  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

RotatorLink::RotatorLink(RotatorAddress address, QObject* parent)
    : RotatorControl(parent), address_(std::move(address)) {
  overdue_.setSingleShot(true);
  connect(&overdue_, &QTimer::timeout, this, &RotatorLink::CheckExchange);
}

// The worker goes first: from then on nothing is delivered to this object.
RotatorLink::~RotatorLink() { worker_.reset(); }

void RotatorLink::Turn(double course) { Send(kTurn, course); }
void RotatorLink::ReadPosition() { Send(kRead, 0); }
void RotatorLink::Stop() { Send(kStop, 0); }

void RotatorLink::Send(int action, double course) {
  if (!worker_) {
    // Delivered under the worker's lock, which its destructor takes too: the
    // link is alive while the answer is posted to it.
    worker_ = std::make_unique<RotatorWorker>(address_, [this](const RotatorReply& reply) {
      QMetaObject::invokeMethod(
          this, [this, reply] { Answer(reply); }, Qt::QueuedConnection);
    });
  }
  if (outstanding_ == 0) overdue_.start(kOverdueMs);
  if (!worker_->Post(action, course)) ++outstanding_;
}

void RotatorLink::Answer(const RotatorReply& reply) {
  --outstanding_;
  if (outstanding_ == 0) overdue_.stop();
  if (reply.outcome.failure) {
    Fail(*reply.outcome.failure);
    return;
  }
  switch (reply.action) {
    case kTurn:
      emit Turned(reply.course, reply.outcome.azimuth);
      break;
    case kStop:
      emit Stopped();
      break;
    default:
      emit Position(reply.outcome.azimuth);
  }
}

void RotatorLink::CheckExchange() {
  if (!worker_) return;
  const int taken = worker_->ExchangeMs();
  if (taken >= kOverdueMs) {
    GiveUp();
  } else {
    overdue_.start(kOverdueMs - taken);
  }
}

// Hamlib did not return in time: its thread is left to end by itself.
void RotatorLink::GiveUp() {
  RotatorFailure failure{FailureKind::kNoAnswer, 0, {}, 0};
  failure.courseSent = worker_->CourseSent();
  worker_.reset();
  outstanding_ = 0;
  Fail(failure);
}

void RotatorLink::Fail(const RotatorFailure& failure) { emit Failed(failure, FailureMessage(failure, address_)); }

}  // namespace zemlan::rotator
