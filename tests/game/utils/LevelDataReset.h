#pragma once

#include "game/core/CoreLibrary.h"
#include "game/model/Level.h"
#include "game/model/MapInfo.h"
#include "game/model/MasterSwirlet.h"
#include "game/utils/Utilities.h"

// The loaders keep process-wide state; each test starts from the values at
// library load even when several tests share a process.
inline void resetLevelData() {
    Utilities::isLevelLoaded = false;
    CoreLibrary::Levels.clear();
    CoreLibrary::maxLevels = 0;
    CoreLibrary::currentLevel = 0;
    CoreLibrary::masterSwirlets.clear();
    CoreLibrary::mapCount = -1;
    CoreLibrary::mapData.clear();
    CoreLibrary::mapStartIndex = 0;
    CoreLibrary::levelStartIndex = 0;
}
