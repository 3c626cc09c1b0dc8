// ASCII case and blanks, for the names and values of the formats the program
// reads (INI, EDI, ADIF); bytes outside ASCII are left as they are.
#pragma once

#include <string>
#include <string_view>

namespace zemlan {

// What the formats count as blanks: spaces and tabs.
inline constexpr std::string_view kBlanks = " \t";

// The text without the blanks around it.
std::string_view TrimBlanks(std::string_view text);

char AsciiLower(char c);
std::string AsciiUpper(std::string_view text);

// Equal but for the case of ASCII letters.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

}  // namespace zemlan
