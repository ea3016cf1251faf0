/*
 * A plain value record, compared field by field. Saving and loading copy it one field at a time,
 * so a counter added here also needs adding to both of those.
 */
#pragma once

#include <cstdint>

// One level's record: the seven saved counters, in their saved order.
struct PlayerLevelData {
    int32_t id = 0;
    int32_t highScore = 0;
    int32_t tries = 0;
    int32_t succCount = 0;
    int32_t failCount = 0;
    int32_t exitCount = 0;
    int32_t leaderboardScore = 0;

    PlayerLevelData() = default;
    // explicit keeps a bare level number from silently becoming a record.
    explicit PlayerLevelData(int32_t level) : id(level) {}
    // All seven arguments share one type, so a swapped pair still compiles; keep to the
    // declaration order.
    PlayerLevelData(int32_t id_, int32_t highScore_, int32_t tries_, int32_t succCount_,
                    int32_t failCount_, int32_t exitCount_, int32_t leaderboardScore_)
        : id(id_), highScore(highScore_), tries(tries_), succCount(succCount_),
          failCount(failCount_), exitCount(exitCount_), leaderboardScore(leaderboardScore_) {}

    bool operator==(const PlayerLevelData& o) const {
        return id == o.id && highScore == o.highScore && tries == o.tries &&
               succCount == o.succCount && failCount == o.failCount &&
               exitCount == o.exitCount && leaderboardScore == o.leaderboardScore;
    }
    bool operator!=(const PlayerLevelData& o) const { return !(*this == o); }
};
