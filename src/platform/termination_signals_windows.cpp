// Windows has no signals to end a window program: it is asked through its
// windows (WM_CLOSE) and, at the end of the session, through the session
// manager, both of which Qt delivers to the program already.
#include "termination_signals.h"

namespace zemlan {

TerminationSignals::TerminationSignals(std::function<void()> close) : close_(std::move(close)) {}

TerminationSignals::~TerminationSignals() = default;

}  // namespace zemlan
