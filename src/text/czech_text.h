// Numbers in Czech texts: the plural form that follows a count, and the
// thousands grouped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zemlan {

// Which form follows a count, by the Czech plural rule that localisation
// uses (CLDR): one for 1, few for 2 to 4, many (CLDR's "other") for the rest.
enum class CzechPluralForm { One, Few, Many };
CzechPluralForm CzechPluralOf(std::uint64_t count);

// The form of the three that follows the count.
std::string_view CzechPlural(std::uint64_t count, std::string_view one, std::string_view few, std::string_view many);

// The number with its thousands grouped as Czech writes them: "8 388 608".
// The group separator is a plain space (U+0020), chosen over the no-break
// space so that the reports read the same in every terminal's encoding and
// in CSV; the map paints its labels on one line each, and only its wrapping
// status line may break a long number between its groups.
std::string CzechNumber(std::int64_t number);

// The UTF-8 text with its letters raised: the ASCII ones and those of the
// Central European encodings (Windows-1250, ISO-8859-2), so that "ok1žč" and
// "OK1ŽČ" are one call. Other characters stay as they are.
std::string UpperText(std::string_view utf8);

}  // namespace zemlan
