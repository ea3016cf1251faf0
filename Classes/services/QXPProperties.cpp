/*
 * Defines the key strings once for the whole program, each value spelled exactly like its member;
 * they are std::string objects built during static initialisation, so another file's static
 * initialisers must not count on them being filled yet.
 */
#include "services/QXPProperties.h"

const std::string QXPProperties::appId = "appId";
const std::string QXPProperties::assignments = "assignments";
const std::string QXPProperties::attributes = "attributes";
const std::string QXPProperties::clientId = "clientId";
const std::string QXPProperties::environment = "environment";
const std::string QXPProperties::experiment = "experiment";
const std::string QXPProperties::gamewidePartitionId = "gamewidePartitionId";
const std::string QXPProperties::includeGamewideExperiments = "includeGamewideExperiments";
const std::string QXPProperties::playerId = "playerId";
const std::string QXPProperties::snId = "snId";
const std::string QXPProperties::userId = "userId";
const std::string QXPProperties::qid = "qid";
const std::string QXPProperties::debug = "debug";
