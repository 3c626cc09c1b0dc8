// The program in a terminal: its help, its version, and the distance and
// course between two locators, answered without a window or a display.
#pragma once

#include <optional>

namespace zemlan {

// Answers a command line that holds more than the program's name: prints the
// answer and gives the exit status. Empty when there is nothing to answer and
// the window is to open.
std::optional<int> AnswerCommandLine(int argc, char** argv);

}  // namespace zemlan
