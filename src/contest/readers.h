// The two readers behind ReadLog, each given the text without a byte-order
// mark; they decode the texts they keep by the log's encoding.
#pragma once

#include "contest_log.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace zemlan::contest {

// Where the line that begins with [REG1TEST (blanks before it allowed)
// starts, where one starts within the first kEdiStartBound bytes.
std::optional<std::size_t> EdiStart(std::string_view text);
void ReadEdi(std::string_view text, std::size_t start, Log& log);

// The text holds an <EOR> or <EOH> tag.
bool LooksLikeAdif(std::string_view text);
void ReadAdif(std::string_view text, Log& log);

// Takes the contact unless the log holds kMaxContacts already, or an
// unreadable one beyond kMaxUnreadable; then tells so and answers false: the
// reader stops.
bool TakeContact(Contact contact, Log& log);

}  // namespace zemlan::contest
