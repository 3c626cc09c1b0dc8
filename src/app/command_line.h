// The program in a terminal: its help, its version, and the distance and
// course between two locators, answered without a window or a display; and
// how the window is to open.
#pragma once

#include "cross_options.h"
#include "map_command.h"
#include "profile_command.h"

#include <optional>

namespace zemlan {

struct CommandLineAnswer {
  // Set where the command line is answered in the terminal: the program ends
  // with this status. Empty when the window is to open.
  std::optional<int> exitStatus;
  bool speak = false;                                // the window says its results aloud
  std::optional<MapRequest> map = std::nullopt;      // a picture of the map to write instead
  std::optional<LogRequest> log = std::nullopt;      // contest logs to check instead
  std::optional<CrossRequest> cross = std::nullopt;  // a contest to evaluate instead
  // A terrain profile to answer instead.
  std::optional<ProfileCommand> profile = std::nullopt;
};

// Answers a command line that holds more than the program's name: prints the
// answer, or says how the window is to open.
CommandLineAnswer AnswerCommandLine(int argc, char** argv);

}  // namespace zemlan
