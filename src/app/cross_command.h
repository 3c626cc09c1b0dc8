// zemlan --cross: the contest evaluated from its logs in the terminal, and
// the operator's view of one log against the others.
#pragma once

#include "cross_options.h"

namespace zemlan {

// Reads the logs (every *.edi of a folder and below), evaluates them and
// prints the results, or with --csv a line per contact; writes the letters
// and the page asked for. Gives the exit status: 0 where every log took part,
// 1 where one was left out (it cannot be read, is not whole, is a second log
// of its station), 2 where nothing could be evaluated or an output could not
// be written.
int EvaluateContest(int argc, char** argv, const CrossRequest& request);

}  // namespace zemlan
