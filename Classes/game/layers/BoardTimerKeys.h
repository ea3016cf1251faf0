#pragma once

#include <string_view>

// Names of the board's turn-step timers. The turn loop and the detonation
// pass schedule them; a settled turn is one with none of them left.
namespace BoardTimerKeys {

inline constexpr std::string_view kDetonation = "detonationController";
inline constexpr std::string_view kDeletion = "deleteVictimTiles";
inline constexpr std::string_view kFallSequence = "FallSequence";
inline constexpr std::string_view kPostFall = "postFallActions";
inline constexpr std::string_view kHandBack = "handBackTurn";
// The idle hint's 5 s timer; not a turn step.
inline constexpr std::string_view kIdleHint = "HighlightTiles";

}  // namespace BoardTimerKeys
