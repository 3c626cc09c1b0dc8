// The two readers behind ReadLog, each given the text without a byte-order mark.
#pragma once

#include "contest_log.h"

#include <string_view>

namespace zemlan::contest {

// The first line that is not blank begins with [REG1TEST.
bool LooksLikeEdi(std::string_view text);
void ReadEdi(std::string_view text, Log& log);

// The text holds an <EOR> or <EOH> tag.
bool LooksLikeAdif(std::string_view text);
void ReadAdif(std::string_view text, Log& log);

}  // namespace zemlan::contest
