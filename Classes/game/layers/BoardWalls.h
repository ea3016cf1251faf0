#pragma once

// The walls of the current level (its record in CoreLibrary::Levels).
namespace BoardWalls {

// True when a wall stands between the two cells, in either order.
bool between(int a, int b);
// True when some wall has this cell as its left (or right) cell.
bool hasLeft(int cell);
bool hasRight(int cell);
// True when the current level has any wall.
bool any();

}  // namespace BoardWalls
