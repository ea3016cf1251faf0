#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// One player this device has met (a nearby peer or a contact with a level),
// with the time this player last sent them a gift.
class Neighbor {
public:
    Neighbor(std::string uniqId, int level, long lastGiftTs);

    const std::string& getUniqId() const { return m_uniqId; }
    int getLevel() const { return m_level; }
    int getType() const { return m_type; }
    int getState() const { return m_state; }
    long getLastGiftTS() const { return m_lastGiftTs; }
    void setGiftTS(long ts) { m_lastGiftTs = ts; }

private:
    std::string m_uniqId;
    int m_level = 0;
    int m_type = 0;
    int m_state = 0;
    int m_count = 1;
    std::time_t m_created = 0;
    long m_lastGiftTs = 0;
};
