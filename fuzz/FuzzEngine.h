#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What every fuzz target shares: the headless engine booted once per process
// on the virtual clock, a scratch folder (in memory where the system has one)
// as the writable root and settings store, the sample assets on the search
// path, the log kept quiet.
namespace velmora_fuzz {

void bootOnce();
const std::string& scratchDir();

// Ends the game as a process end would and removes the settings store, so
// the next input starts from an empty device.
void resetGame();
// Ends the game but keeps its settings (a restart of the app).
void endGame();

// Aborts (a finding) when the condition does not hold.
void require(bool condition, const char* what);

}  // namespace velmora_fuzz
