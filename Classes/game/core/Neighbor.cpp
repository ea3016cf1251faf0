/*
 * Builds a neighbour record stamped with the wall-clock time of construction; type and state start
 * at 0.
 */
#include "game/core/Neighbor.h"

#include <utility>

#include "engine/base/Clock.h"

Neighbor::Neighbor(std::string uniqId, int level, long lastGiftTs)
    : m_uniqId(std::move(uniqId)),
      m_level(level),
      m_created(static_cast<std::time_t>(engine::Clock::wallSeconds())),
      m_lastGiftTs(lastGiftTs) {
    (void)m_count;
    (void)m_created;
}
