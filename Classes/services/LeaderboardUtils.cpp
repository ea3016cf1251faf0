/*
 * Sends score submissions one at a time from a queue, and turns fetched boards into stored rows
 * and redraws. Each submission carries a "|"-separated text that comes back with its answer and
 * tells onSuccess which player record to update. inFlight is the gate: processReqQueue raises it,
 * and either answer handler clears it and calls processReqQueue again. Fetches bypass the queue
 * and go straight to Leaderboard.
 */
#include "services/LeaderboardUtils.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/ContactsManager.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/Utilities.h"
#include "services/Leaderboard.h"
#include "services/LeaderboardScreen.h"
#include "services/QAPIHelper.h"
#include "services/StatsManager.h"

namespace {

LeaderboardUtils* sInstance = nullptr;
constexpr const char kGlobalBoard[] = "perm---global";

int runningSceneTag() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getTag() : -1;
}

// The running scene, when it draws leaderboards.
LeaderboardScreen* runningLeaderboardScreen() {
    // dynamic_cast on a null pointer gives null, so "no running scene" and "a scene that draws no
    // boards" both come back as null.
    return dynamic_cast<LeaderboardScreen*>(engine::Director::getInstance()->getRunningScene());
}

int toInt(const std::string& text) { return static_cast<int>(Utilities::stringToInt(text)); }

}  // namespace

LeaderboardUtils* LeaderboardUtils::getInstance() {
    if (!sInstance) sInstance = new LeaderboardUtils();
    return sInstance;
}

void LeaderboardUtils::destroyInstance() {
    delete sInstance;
    sInstance = nullptr;
}

std::string LeaderboardUtils::getLeaderboardName(int type, int level) {
    // The level counts only for LEVEL, where 12 gives "perm---level-12"; GLOBAL ignores it.
    if (type == GLOBAL) return "perm---global";
    if (type == LEVEL) return "perm---level-" + std::to_string(level);
    return "perm---";
}

bool LeaderboardUtils::takesPart() {
    Player* p = GameManager::getInstance()->getPlayer();
    // Needs a connection and at least one of the two logins. The public set and get calls ask this
    // first and otherwise end without queueing or sending.
    return Utilities::hasInternetConnection() &&
           (p->isAccountKitConnected() || p->isFbLoginConnected());
}

void LeaderboardUtils::setGlobalLeaderboardScore(int level) {
    if (!takesPart()) return;
    // On the global board the level itself is the score, so level 37 is queued as score 37 with
    // the custom data "1|37".
    getInstance()->queueReq({getLeaderboardName(GLOBAL, level), level,
                             "1|" + std::to_string(level)});
}

void LeaderboardUtils::setLevelLeaderboardScore(int levelId, int score) {
    if (!takesPart()) return;
    // Checked before the id becomes part of a board name; an invalid one is logged and nothing is
    // queued.
    if (!Utilities::isValidLevelId(levelId)) {
        engine::log("Invalid Level ID %d passed to set level leaderboard score..", levelId);
        return;
    }
    getInstance()->queueReq({getLeaderboardName(LEVEL, levelId), score,
                             "2|" + std::to_string(levelId) + "|" + std::to_string(score)});
}

void LeaderboardUtils::queueReq(const LBAddMetadata& metadata) {
    {
        // The inner block releases the lock before processReqQueue takes it again; std::mutex is
        // not recursive, so holding it across that call would block the thread on itself.
        std::lock_guard<std::mutex> guard(queueLock);
        queue.push_back(metadata);
    }
    processReqQueue();
}

void LeaderboardUtils::processReqQueue() {
    // Entries the switch or the connection drops get no answer: go on at once.
    for (;;) {
        LBAddMetadata next;
        {
            std::lock_guard<std::mutex> guard(queueLock);
            // With a request under way the entry just waits: the answer handler calls this method
            // again.
            if (queue.empty() || inFlight > 0) return;
            next = queue.front();
            // The entry is removed and the gate raised under the same lock, so two callers cannot
            // pick the same entry. Being removed before the send, it is not tried again if the
            // send is refused or fails.
            queue.erase(queue.begin());
            ++inFlight;
        }
        QAPICallback callback{&LeaderboardUtils::onSuccess, &LeaderboardUtils::onFailure,
                              next.customData};
        // Called without the lock. True means a request went out and its answer will continue the
        // queue; false means no callback will come, so the gate is reopened here and the loop
        // takes the next entry. Going offline with three entries waiting therefore empties the
        // queue in one call.
        if (Leaderboard::getInstance()->setScore(next.boardName, next.score, callback)) return;
        inFlight = 0;
    }
}

size_t LeaderboardUtils::queuedCount() {
    std::lock_guard<std::mutex> guard(queueLock);
    return queue.size();
}

void LeaderboardUtils::onSuccess(const std::string&, const std::string& customData) {
    LeaderboardUtils* self = getInstance();
    // Must come before processReqQueue at the end, which would otherwise see a request still in
    // flight and return at once.
    self->inFlight = 0;
    // "1|37" splits into two parts and reports global level 37; "2|12|5000" splits into three and
    // reports score 5000 for level 12. Text with too few parts is logged, and the queue still
    // moves on.
    std::vector<std::string> parts = Utilities::split(customData, '|');
    Player* p = GameManager::getInstance()->getPlayer();
    if (parts.empty()) {
        engine::log("Something wrong with the custom data, in LeaderboardUtils::onSuccess!");
    } else if (parts[0] == "1" && parts.size() >= 2) {
        p->onGlobalLeaderboardUpdate(toInt(parts[1]));
    } else if (parts.size() >= 3) {
        p->onLocalLeaderboardUpdate(toInt(parts[1]), toInt(parts[2]));
    } else {
        engine::log("Something wrong with the custom data, in LeaderboardUtils::onSuccess!");
    }
    self->processReqQueue();
}

// The failed score is not queued again; the gate reopens and the next entry gets its turn.
void LeaderboardUtils::onFailure(const std::string& body, const std::string&) {
    LeaderboardUtils* self = getInstance();
    self->inFlight = 0;
    engine::log("LeaderBoard request failed");
    engine::log("Leaderboard, %s", body.c_str());
    self->processReqQueue();
}

void LeaderboardUtils::getGlobalLeaderboardData() {
    if (!takesPart()) return;
    QAPICallback callback;
    callback.success = &LeaderboardUtils::getGlobalLeaderboardDataSuccess;
    // A failed fetch is only logged, so the rows stored earlier stay and can still be drawn.
    callback.failure = [](const std::string& body, const std::string&) {
        engine::log("LeaderBoard request failed");
        engine::log("Leaderboard, %s", body.c_str());
    };
    Leaderboard::getInstance()->getScore(kGlobalBoard, callback);
}

void LeaderboardUtils::getLocalLeaderboardData(int levelId) {
    if (!takesPart()) return;
    QAPICallback callback{&LeaderboardUtils::getLocalLeaderboardDataSuccess,
                          &LeaderboardUtils::getLocalLeaderboardDataFailure, ""};
    Leaderboard::getInstance()->getScore(getLeaderboardName(LEVEL, levelId), callback);
}

void LeaderboardUtils::getGlobalLeaderboardDataSuccess(const std::string& body,
                                                       const std::string&) {
    engine::log("Global Leaderboard Data Success");
    engine::log("Leaderboard, %s", body.c_str());
    rapidjson::Document doc;
    // The expected shape is {"data":{"perm---global":{"<account id>":{"score":37}}}}. A body that
    // breaks it above the entries ends the method with the table untouched and no redraw.
    if (!QAPIHelper::parseAnswer(body, doc) || !doc.IsObject()) return;
    auto data = doc.FindMember("data");
    if (data == doc.MemberEnd() || !data->value.IsObject()) return;
    auto board = data->value.FindMember(kGlobalBoard);
    if (board == data->value.MemberEnd() || !board->value.IsObject()) return;
    for (auto it = board->value.MemberBegin(); it != board->value.MemberEnd(); ++it) {
        if (!it->value.IsObject()) continue;
        auto score = it->value.FindMember("score");
        // One unusable entry is skipped without losing the rest. IsInt refuses fractions and
        // numbers beyond 32 bits, so GetInt below is valid.
        if (score == it->value.MemberEnd() || !score->value.IsInt()) continue;
        std::string qid(it->name.GetString(), it->name.GetStringLength());
        // The answer is keyed by account id but the local table by snuid, so each key is
        // translated through the contacts.
        std::string snuid = ContactsManager::getInstance()->getSnUidForQid(qid);
        // A friend the contacts do not know would make a row nobody can draw.
        if (snuid.empty()) continue;
        engine::log("pushing into global leaderboard: %s, %d", snuid.c_str(),
                    score->value.GetInt());
        Leaderboard::getInstance()->updateGlobalLeaderboard(snuid, score->value.GetInt());
    }
    // The rows are stored whichever scene is running; only the redraw depends on the map being
    // shown.
    if (runningSceneTag() != ESceneTags::MAP) return;
    if (LeaderboardScreen* map = runningLeaderboardScreen()) map->showGlobalLeaderBoard();
}

void LeaderboardUtils::getLocalLeaderboardDataSuccess(const std::string& body,
                                                      const std::string& customData) {
    // A fetch can be answered after the screens have changed, so the flag and the running scene
    // are checked now and not when the request was sent.
    if (!CoreLibrary::isLeaderboardAlive) return;
    int tag = runningSceneTag();
    if (tag != ESceneTags::GAME && tag != ESceneTags::MAP) return;
    if (LeaderboardScreen* screen = runningLeaderboardScreen()) screen->showLevelLeaderboardData(body, customData);
}

void LeaderboardUtils::getLocalLeaderboardDataFailure(const std::string&, const std::string&) {
    int tag = runningSceneTag();
    const char* phylum = tag == ESceneTags::GAME  ? "scene_game"
                         : tag == ESceneTags::MAP ? "scene_map"
                                                  : nullptr;
    // Failures are counted only on the game and map scenes; with another scene or none, where the
    // tag is -1, nothing is reported.
    if (phylum == nullptr) return;
    StatsManager::count("error_log", "leaderboard_fail", phylum, "", "", "", 1, "", "", 1);
}
