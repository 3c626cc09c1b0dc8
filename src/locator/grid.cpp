/*
 * Checks a text pair by pair against the grid and turns it into square indices, corners, areas and
 * centres. GridLength is the gate: the other public functions read characters only after it
 * accepts the text, except SouthWestCorner, which relies on its caller. LocatorArea starts from
 * the big square's corner and narrows it with each further pair; LocatorPlace then takes the
 * middle.
 */
#include "grid.h"

#include <numbers>

namespace zemlan {
namespace {

bool InRange(char c, char first, char last) { return c >= first && c <= last; }

// Whether the pair of characters from `position` on belongs to the grid at
// that depth: letters A-R, digits, letters A-X, digits, letters a-x (or A-X).
bool PairFits(std::string_view text, std::size_t position) {
  // Reads two characters, so GridLength admits only even lengths before it calls this.
  const auto fits = [&](auto&& test) { return test(text[position]) && test(text[position + 1]); };
  if (position == 0) return fits([](char c) { return InRange(c, 'A', 'R'); });
  if (position == 4) return fits([](char c) { return InRange(c, 'A', 'X'); });
  if (position == 8) return fits([](char c) { return InRange(c, 'A', 'X') || InRange(c, 'a', 'x'); });
  return fits([](char c) { return InRange(c, '0', '9'); });
}

int LetterValue(char c) { return InRange(c, 'a', 'z') ? c - 'a' : c - 'A'; }

}  // namespace

std::size_t GridLength(std::string_view text) {
  if (text.size() != 4 && text.size() != 6 && text.size() != 8 && text.size() != 10) return 0;
  for (std::size_t position = 0; position < text.size(); position += 2) {
    if (!PairFits(text, position)) return 0;
  }
  return text.size();
}

std::optional<std::string_view> Subsquare(std::string_view locator) {
  const std::size_t length = GridLength(locator);
  if (length != 6 && length != 8) return std::nullopt;
  // A view into the caller's characters, valid only as long as they are.
  return locator.substr(0, 6);
}

std::optional<std::string_view> BigSquare(std::string_view locator) {
  if (GridLength(locator) == 4) return locator;
  if (Subsquare(locator)) return locator.substr(0, 4);
  return std::nullopt;
}

std::optional<SquareIndex> BigSquareIndex(std::string_view locator) {
  if (GridLength(locator) == 0) return std::nullopt;
  // "JO70" gives column 9 * 10 + 7 = 97 and row 14 * 10 + 0 = 140, hence a corner at 50 north, 14
  // east.
  return SquareIndex{(locator[0] - 'A') * 10 + (locator[2] - '0'), (locator[1] - 'A') * 10 + (locator[3] - '0')};
}

GridCorner SouthWestCorner(std::string_view square) {
  const SquareIndex index = *BigSquareIndex(square);
  return {static_cast<double>(index.row - 90), static_cast<double>(index.column * 2 - 180)};
}

std::optional<GridArea> LocatorArea(std::string_view locator) {
  const std::size_t length = GridLength(locator);
  if (length == 0) return std::nullopt;
  const GridCorner corner = SouthWestCorner(locator);
  GridArea area{corner.south, corner.west, 1, 2};
  // Each further pair divides the area: letters into 24, digits into 10.
  for (std::size_t position = 4; position < length; position += 2) {
    const bool letters = position % 4 == 0;
    const double parts = letters ? 24 : 10;
    // The size shrinks before the offset is added, since the offset counts the new, smaller cells:
    // for "JO70GQ" the width becomes 2 / 24 and west 14 + 6 / 12 = 14.5.
    area.width /= parts;
    area.height /= parts;
    area.west += area.width * (letters ? LetterValue(locator[position]) : locator[position] - '0');
    area.south += area.height * (letters ? LetterValue(locator[position + 1]) : locator[position + 1] - '0');
  }
  return area;
}

std::optional<SpherePoint> LocatorPlace(std::string_view locator) {
  const std::optional<GridArea> area = LocatorArea(locator);
  if (!area) return std::nullopt;
  // LocatorCentre converts with a rounded degree factor, not kDegree, so the formula below would
  // differ slightly.
  if (locator.size() == kLocatorLength) return LocatorCentre(locator);
  return SpherePoint{(area->south + area->height / 2) * kDegree, (area->west + area->width / 2) * kDegree};
}

}  // namespace zemlan
