#pragma once

#include <map>
#include <string>
#include <vector>

// What the leaderboards need from neighbours built elsewhere: the contacts
// store (the friends' account ids and their social ids) and the screens that
// draw a board. Until those land: the contacts are a table a host or a test
// fills, and the screens' calls only log.
namespace LeaderboardSeams {

// ContactsManager::getPlayers(): the account ids of the known contacts.
std::vector<std::string> getPlayers();
// ContactsManager::getSnUidForQid(qid): the friend's social id, or empty.
std::string getSnUidForQid(const std::string& qid);
// The contacts table behind both (account id -> social id).
void setContacts(const std::map<std::string, std::string>& qidToSnUid);

// SceneMap::showGlobalLeaderBoard() on the running map.
void showGlobalLeaderBoard();
// The open level frame's showLeaderboardData(body, customData): the win or
// lose result screen or the level intro, as the running scene holds them.
void showLevelLeaderboardData(const std::string& body, const std::string& customData);

}  // namespace LeaderboardSeams
