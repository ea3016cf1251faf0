#pragma once

#include <string>
#include <vector>

namespace engine {

// Finds the game's data folder at run time, so a built or installed program
// can be moved. Tried in order:
//   1. the override (setOverride, else the VELMORA_ASSETS_DIR environment
//      variable), answered even when it does not exist;
//   2. beside the program: "assets/" next to it, then the installed layout's
//      "../share/velmora/assets";
//   3. the installed data folder of the configured prefix;
//   4. for a program inside a CMake build folder, its source tree's "assets/".
namespace AssetLocator {

// An empty folder drops the override.
void setOverride(const std::string& folder);

// Every candidate in the order above (the override only when set).
std::vector<std::string> candidates();

// The first candidate that is a folder (the override whatever it is); empty
// when none is.
std::string find();

// The folder the running program lives in; empty when unknown.
std::string programFolder();

// The source tree a build folder was configured from: the nearest
// CMakeCache.txt at or above `folder` names it. Empty when there is none.
std::string sourceTreeOfBuildFolder(const std::string& folder);

}  // namespace AssetLocator
}  // namespace engine
