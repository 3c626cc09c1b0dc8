/*
 * Looks up rules in kRuleTable, by index from the enumeration or by name, and builds the texts
 * that present them. The lists of names and choices are put together from the table's rows, so a
 * new row appears in them with no change here.
 */
#include "rule_table.h"

#include <cstddef>

namespace zemlan::contest {
namespace {

constexpr bool TableFollowsEnum() {
  for (std::size_t i = 0; i < kRuleTable.size(); ++i) {
    if (static_cast<std::size_t>(kRuleTable[i].rules) != i) return false;
  }
  return true;
}
// Describe indexes the table by the enumeration's value, so a row out of order has to stop the
// build.
static_assert(TableFollowsEnum(), "kRuleTable follows Rules");

// "0800" as "08:00".
std::string ClockText(std::string_view hhmm) {
  return std::string(hhmm.substr(0, 2)).append(":").append(hhmm.substr(2));
}

}  // namespace

const RuleDescription& Describe(Rules rules) { return kRuleTable[static_cast<std::size_t>(rules)]; }

std::optional<Rules> RulesNamed(std::string_view name) {
  // The table's first row is the default, so its order decides what an empty name means.
  if (name.empty()) return kRuleTable.front().rules;
  for (const RuleDescription& rule : kRuleTable) {
    // The match is exact, case included: "IARU" names no rule.
    if (rule.name == name) return rule.rules;
  }
  return std::nullopt;
}

std::string RuleNames(std::string_view separator) {
  std::string names;
  for (const RuleDescription& rule : kRuleTable) {
    if (!names.empty()) names.append(separator);
    names.append(rule.name);
  }
  return names;
}

// "a, b nebo c": each part, the last after "nebo".
template <typename Part>
std::string CzechAlternatives(Part part) {
  std::string text;
  for (std::size_t i = 0; i < kRuleTable.size(); ++i) {
    // With two rows the second is also the last, giving "iaru nebo pa"; a comma appears only from
    // three rows on.
    if (i > 0) text.append(i + 1 == kRuleTable.size() ? " nebo " : ", ");
    text.append(part(i, kRuleTable[i]));
  }
  return text;
}

std::string RuleNamesInWords() {
  return CzechAlternatives([](std::size_t, const RuleDescription& rule) { return std::string(rule.name); });
}

std::string RuleChoices() {
  return CzechAlternatives([](std::size_t i, const RuleDescription& rule) {
    // The default shows "výchozí" in place of its title.
    return std::string(rule.name).append(" (").append(i == 0 ? "výchozí" : rule.title).append(")");
  });
}

std::string RuleHeading(Rules rules) {
  const RuleDescription& rule = Describe(rules);
  std::string heading = std::string(rule.title).append(": ").append(rule.scoring);
  // A rule without hours ends its heading after the scoring.
  if (rule.hours) {
    heading.append(", platí ")
        .append(ClockText(rule.hours->start))
        .append("–")
        .append(ClockText(rule.hours->end))
        .append(" UTC dne závodu");
  }
  return heading;
}

std::string_view LocatorNeedWords(LocatorNeed need) {
  switch (need) {
    case LocatorNeed::Subsquare:
      return "lokátor o 6 znacích";
    case LocatorNeed::BigSquare:
      return "aspoň velký čtverec (4 znaky)";
  }
  // Reached only by a value outside the enumeration.
  return {};
}

}  // namespace zemlan::contest
