// The Maidenhead grid: which texts name an area of it, and where that area lies.
//
// Two checks of a locator's text live in the engine and answer different
// questions. The window's edits use IsLocator (locator.h): six characters,
// letters A to Z. The window has always measured every text of that pattern,
// "ZZ99ZZ" beyond the grid included, and operators rely on it. The checks
// here follow the grid itself: fields A to R, squares 0 to 9, subsquares A to
// X, extended squares 0 to 9 and their subsquares a to x. The contest logs,
// the map's log layer and the terrain profile use them, where a text beyond
// the grid is a fault of the log or has no place on the ground.
#pragma once

#include "locator.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace zemlan {

// The number of characters of a text that names an area of the grid: 4 (a big
// square, "JO70"), 6 (a subsquare, "JO70GQ"), 8 (an extended square,
// "JO70GQ35") or 10 (its subsquare, "JO70GQ35kx"; the last two letters in
// either case); 0 for every other text.
std::size_t GridLength(std::string_view text);

// The first six characters of a locator of six or eight characters in the
// grid, as contest logs name subsquares. Empty for anything else, a text of
// ten characters included.
std::optional<std::string_view> Subsquare(std::string_view locator);

// The first four characters of a big square (four characters) or of a
// locator that Subsquare accepts. Empty for anything else.
std::optional<std::string_view> BigSquare(std::string_view locator);

// A big square's column and row, 0 to 179 each, counted east and north from
// the south-west corner of field AA.
struct SquareIndex {
  int column;
  int row;
};

// The column and row of the big square that a text in the grid (GridLength
// not 0) begins with. Empty for any other text.
std::optional<SquareIndex> BigSquareIndex(std::string_view locator);

// A big square's south-west corner in degrees; the square spans 1 degree of
// latitude and 2 of longitude. The text must begin with a big square that
// BigSquareIndex accepts.
struct GridCorner {
  double south;
  double west;
};
GridCorner SouthWestCorner(std::string_view square);

// The area that a text in the grid names, in degrees: its south-west corner
// and its height (latitude) and width (longitude). Empty for a text whose
// GridLength is 0.
struct GridArea {
  double south;
  double west;
  double height;
  double width;
};
std::optional<GridArea> LocatorArea(std::string_view locator);

// The centre of the area that a text in the grid names, in radians. A
// subsquare's centre is exactly LocatorCentre's, so that a place of six
// characters measures as the window's distance does; the others are the
// area's middle. Empty for a text whose GridLength is 0.
std::optional<SpherePoint> LocatorPlace(std::string_view locator);

}  // namespace zemlan
