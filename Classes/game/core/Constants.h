#pragma once

#include <string>

#include "engine/base/Color.h"

namespace engine {
class Scene;
}

// Fixed asset and file names, fonts, colours, rewarded-video placements, and
// the current and previous scene. Set once at library load; only the two scene
// pointers change.
class Constants {
public:
    Constants() = delete;

    // Buttons and legacy assets.
    static const std::string ButtonStart;
    static const std::string ButtonExit;
    static const std::string ButtonAdmin;
    static const std::string ButtonShareApp;
    static const std::string ButtonWifiDirect;
    static const std::string ButtonViewNeighbors;
    static const std::string ButtonResetData;
    static const std::string AudioMatch;
    static const std::string AssetGBTile;
    static const std::string AssetColorTileWhite;
    static const std::string AssetTileMaster;
    static const std::string AssetTileMasterPlist;
    static const std::string AssetGridBoard;
    static const std::string AssetObjectiveBoard;
    static const std::string AssetObjective1Tiles;
    static const std::string AssetEffects;
    static const std::string AssetEffectsPlist;
    static const std::string AssetEmitter;
    static const std::string AssetPowerups;

    // Tile, blocker and frost sprite-frame names.
    static const std::string AssetTile01, AssetTile02, AssetTile03, AssetTile04;
    static const std::string AssetTile05, AssetTile06, AssetTile07, AssetTile08;
    static const std::string AssetBlocker01, AssetBlocker02, AssetBlocker03, AssetBlocker04;
    static const std::string AssetBlocker05, AssetBlocker06, AssetBlocker07, AssetBlocker08;
    static const std::string AssetFrost01, AssetFrost02, AssetFrost03, AssetFrost04;
    static const std::string AssetFrost05, AssetFrost06, AssetFrost07, AssetFrost08;

    // Fonts and files.
    static const std::string DefaultFont;
    static const std::string UIFont;
    static const std::string LevelDataFile;
    static const std::string ExperimentsFile;

    // The six tile colours (alpha 1).
    static const engine::Color4F blue;
    static const engine::Color4F red;
    static const engine::Color4F orange;
    static const engine::Color4F green;
    static const engine::Color4F yellow;
    static const engine::Color4F pink;

    // Rewarded video.
    static const char rewardedAdszoneCoin[];
    static const char rewardedAdszonePowerup[];
    static const int rewardedAdsPerDay;
    static const int rewardedAdsPerSession;

    // Scene hand-over slots: whoever replaces the running scene stores the
    // scene being left in _previousScene and the new one in _currentScene.
    static engine::Scene* _currentScene;
    static engine::Scene* _previousScene;

    static void init();  // does nothing
};
