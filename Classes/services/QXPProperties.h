/*
 * Declares shared string constants so that code handling JSON can refer to a key by one spelling.
 */
#pragma once

#include <string>

// JSON member names of the experiment service's requests.
class QXPProperties {
public:
    // No object can be made: the class is only a scope for the constants.
    QXPProperties() = delete;

    static const std::string appId;
    static const std::string assignments;
    static const std::string attributes;
    static const std::string clientId;
    static const std::string environment;
    static const std::string experiment;
    static const std::string gamewidePartitionId;
    static const std::string includeGamewideExperiments;
    static const std::string playerId;
    static const std::string snId;
    static const std::string userId;
    static const std::string qid;
    static const std::string debug;
};
