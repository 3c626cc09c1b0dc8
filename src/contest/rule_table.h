// The contest rules the check knows, each described once: what the checker,
// the command line, the reports and the map's legend read of a rule.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zemlan::contest {

// A rule, in the order of kRuleTable; the first is the default.
enum class Rules {
  Iaru,  // the IARU Region 1 VHF/UHF contests: a point per kilometre
  Pa,    // the Czech monthly VHF activity contest: rings of big squares
};

// How a contact scores.
enum class Scoring {
  Kilometres,  // IaruPoints of IaruKilometres
  Rings,       // PaPoints of the two big squares
};

// What a locator must give for a contact to score: a subsquare (6
// characters) or a big square (4, or the first 4 of a subsquare).
enum class LocatorNeed { Subsquare, BigSquare };

// What multiplies the contact points into the score.
enum class Multiplier {
  None,
  BigSquares,  // the big squares of the scoring contacts and the own
};

// The hours in UTC on the contest's day, as HHMM: from `start` up to, not
// including, `end`.
struct ContestHours {
  std::string_view start;
  std::string_view end;
};

struct RuleDescription {
  Rules rules;
  std::string_view name;     // as --rules takes it
  std::string_view title;    // in Czech (UTF-8), "provozní aktiv"
  std::string_view scoring;  // how it scores, for the report's heading
  std::string_view legend;   // how it scores in a few words, for the map
  Scoring points;
  LocatorNeed locator;
  std::optional<ContestHours> hours;  // empty: a contact counts at any time
  Multiplier multiplier;
};

inline constexpr std::array<RuleDescription, 2> kRuleTable{{
    {Rules::Iaru, "iaru", "IARU", "vzdálenost středů čtverců po 111,2 km na stupeň oblouku, body = celé km dolů + 1",
     "bod za km", Scoring::Kilometres, LocatorNeed::Subsquare, std::nullopt, Multiplier::None},
    {Rules::Pa, "pa", "provozní aktiv", "body po prstencích velkých čtverců, násobič = velké čtverce", "body × násobič",
     Scoring::Rings, LocatorNeed::BigSquare, ContestHours{"0800", "1100"}, Multiplier::BigSquares},
}};

// The rule's row of kRuleTable.
const RuleDescription& Describe(Rules rules);

// The rule that --rules names ("iaru", "pa"); an empty name is the default.
// Empty for a name that is none.
std::optional<Rules> RulesNamed(std::string_view name);

// The rules' names joined by `separator` ("iaru|pa"), and in Czech words
// ("iaru nebo pa").
std::string RuleNames(std::string_view separator);
std::string RuleNamesInWords();

// The rule in one line for the report's heading, in UTF-8: its title, how it
// scores and its hours, "provozní aktiv: body …, platí 08:00–11:00 UTC dne závodu".
std::string RuleHeading(Rules rules);

// The choices for --rules' help: "iaru (výchozí) nebo pa (provozní aktiv)".
std::string RuleChoices();

// The locator a rule needs, in Czech: "lokátor o 6 znacích".
std::string_view LocatorNeedWords(LocatorNeed need);

}  // namespace zemlan::contest
