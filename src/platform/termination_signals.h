// Ends the program as a closed window does when the system asks it to end:
// SIGTERM (kill, the end of the desktop session), SIGINT (Ctrl+C in the
// terminal) and SIGHUP (the terminal closed). A signal that the program was
// started with ignored stays ignored.
#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QSocketNotifier;

namespace zemlan {

// One at a time in a process: a signal handler reaches no object, so the
// pipe that carries the signals to the event loop is the process's own, and
// a second object made while the first lives would take it over. main()
// makes the one.
class TerminationSignals : public QObject {
 public:
  // From now on each of those signals calls close on the event loop, never
  // inside the signal handler. Where the signals cannot be caught, they end
  // the program as before.
  explicit TerminationSignals(std::function<void()> close);
  ~TerminationSignals() override;

 private:
  void Received();

  std::function<void()> close_;
  QSocketNotifier* notifier_ = nullptr;
  std::vector<int> caught_;  // the signals whose handler is this object's
};

}  // namespace zemlan
