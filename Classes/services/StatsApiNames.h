#pragma once

// The analytics event kinds: each record's name, and the tail of its intake
// path ("track/log" followed by the name).
struct StatsApiNames {
    static constexpr const char* associate = "associate";
    static constexpr const char* count = "count";
    static constexpr const char* install = "install";
    static constexpr const char* multi = "multi";
    static constexpr const char* payment = "payment";
    static constexpr const char* perf = "perf";
    static constexpr const char* visit = "visit";
    static constexpr const char* session = "session";
    static constexpr const char* economy = "economy";
    static constexpr const char* msgClickSendKey = "messageClickSendKey";
    static constexpr const char* level = "level";
    static constexpr const char* demographicData = "demographic";
};
