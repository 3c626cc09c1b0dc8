// What the operator types for a profile, read the same in the window and on
// the command line: the places, the antennas' heights, the frequency, k.
#pragma once

#include "locator.h"
#include "profile.h"

#include <QString>

#include <optional>
#include <string>

namespace zemlan::profile {

// A place named by a locator of 4, 6, 8 or 10 characters in the grid, read
// as the window reads locators (lower case, the Czech number row); its name
// is the locator in capitals, the last pair of ten in lower case.
struct NamedPlace {
  std::string name;
  SpherePoint place;
};
std::optional<NamedPlace> ReadPlace(const QString& text);

// "„X“ není lokátor…" for a text that ReadPlace refuses.
QString NotAPlaceMessage(const QString& text);

// A finite number with a decimal point or comma ("10,5"); empty otherwise.
std::optional<double> ReadNumber(const QString& text);

// The effective radius factor: a number as ReadNumber reads it, or a
// fraction of two positive numbers such as "4/3".
std::optional<double> ReadFactor(const QString& text);

// Two heights: "10,20" (each a whole or with a decimal point), "10;20" or
// "10,5;20" (each with a decimal comma), or "10,5,20,5" (two with decimal
// commas). Empty for anything else.
std::optional<std::pair<double, double>> ReadHeights(const QString& text);

}  // namespace zemlan::profile
