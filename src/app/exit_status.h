// The exit statuses of the program, the same for every command and for the
// window: what the README and the manual page promise.
#pragma once

namespace zemlan {

// Done, and everything agrees.
inline constexpr int kExitSuccess = 0;
// Done, and the answer is a failure: a log differs from its claims or is not
// whole, the rotator failed or did not arrive, the settings were not stored
// at the end.
inline constexpr int kExitFailure = 1;
// Not done: a wrong argument, locator or rotator, a file that cannot be read
// or written, a report that did not reach its reader.
inline constexpr int kExitCannotRun = 2;
// Interrupted by Ctrl+C or a signal to end (SIGTERM, SIGHUP) while the
// command line turned the antenna, which it then stopped.
inline constexpr int kExitInterrupted = 3;

}  // namespace zemlan
