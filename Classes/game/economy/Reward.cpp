/*
 * The base grant only logs; each player lookup asks GameManager afresh.
 */
#include "game/economy/Reward.h"

#include "engine/base/Log.h"
#include "game/core/GameManager.h"

void Reward::grantReward() { engine::log("Granting base reward.."); }

Player* Reward::player() { return GameManager::getInstance()->getPlayer(); }
