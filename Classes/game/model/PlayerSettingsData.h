/*
 * Compares settings field by field with exact float equality, so two levels that differ only by
 * rounding make the records unequal.
 */
#pragma once

// The player's sound switches and volumes.
struct PlayerSettingsData {
    bool soundOn = true;
    bool effectsOn = true;
    float soundLevel = 0.7f;
    float effectsLevel = 0.7f;

    bool operator==(const PlayerSettingsData& o) const {
        return soundOn == o.soundOn && effectsOn == o.effectsOn &&
               soundLevel == o.soundLevel && effectsLevel == o.effectsLevel;
    }
    bool operator!=(const PlayerSettingsData& o) const { return !(*this == o); }
};
