// A contest log read from its file and checked: where the log command and
// the map's log layer both begin. The messages are Czech, in UTF-8.
#pragma once

#include "contest_log.h"
#include "contest_rules.h"

#include <cstdint>
#include <filesystem>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>

namespace zemlan::contest {

// Larger files are refused before they are read: a log of 100,000 contacts
// has about 6 MB.
inline constexpr std::uint64_t kMaxLogBytes = std::uint64_t{64} << 20;

struct OpenedLog {
  explicit OpenedLog(std::pmr::memory_resource* memory) : log(memory) {}
  std::string bytes;
  Log log;
};

// Reads a regular file of at most kMaxLogBytes (a FIFO would wait for a
// writer, a device would never end) and the log in it. Empty where either
// fails; `problem` then says why, naming the file as `shownName`. The
// contacts' memory comes from `memory`.
std::optional<OpenedLog> OpenLog(const std::filesystem::path& path, std::string_view shownName,
                                 std::pmr::memory_resource* memory, std::string& problem);

// Checks the log by the rules from `ownLocator`. Empty where the locator
// does not serve the rules; `problem` then says why.
std::optional<CheckResult> CheckFrom(const Log& log, Rules rules, std::string_view ownLocator,
                                     std::pmr::memory_resource* memory, std::string& problem);

}  // namespace zemlan::contest
