/*
 * Reads and extends the append blobs of the storage service over QAPI. Both operations take their
 * address from appendBlobUrl, but getAppendBlob uses the current player's id while appendToBlob
 * writes under the id it is given. Answers reach the caller through the callback passed along.
 */
#include "services/StorageManager.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "services/QAPI.h"
#include "services/QAPIHelper.h"
#include "services/UrlEncode.h"

StorageManager* StorageManager::getInstance() {
    static StorageManager* instance = new StorageManager();
    return instance;
}

std::string StorageManager::appendBlobUrl(const std::string& name, const std::string& playerId) {
    // Both variable segments are encoded, so a name such as "a/b" becomes "a%2Fb" and stays one
    // segment.
    return GameConfig::QAPI_URL + "storage/v1/app/" + std::to_string(GameConfig::Q_GAME_ID) +
           "/appendBlob/" + urlEncodeComponent(name) + "/user/" + urlEncodeComponent(playerId);
}

void StorageManager::getAppendBlob(const std::string& name, bool deleteOnGet,
                                   const QAPICallback& callback) {
    std::string url = appendBlobUrl(name, GameManager::getInstance()->getPlayer()->getPlayerId()) +
                      "?delete-on-get=" + (deleteOnGet ? "true" : "false") + "&cas-only=false";
    QAPI::getInstance()->request(url, callback, HTTPMethod::GET, "", 0, {});
}

bool StorageManager::appendToBlob(const std::string& name, const std::string& playerId,
                                  const std::string& value, const QAPICallback& callback) {
    size_t comma = value.find(',');
    // With "a,b" the first comma is at 1 and 1 + 1 differs from the size 3, so the entry is
    // refused before anything is built.
    if (comma != std::string::npos && comma + 1 != value.size()) {
        engine::log("StorageManager: an entry holding \",\" is refused");
        return false;
    }
    rapidjson::Document body;
    body.SetObject();
    auto& a = body.GetAllocator();
    rapidjson::Value payload(rapidjson::kObjectType);
    payload.AddMember("ttl", 0, a);
    std::string entry = value + ",";
    // Passing the allocator makes rapidjson copy the text into the document, and the explicit size
    // keeps any embedded NUL.
    rapidjson::Value text(entry.c_str(), static_cast<rapidjson::SizeType>(entry.size()), a);
    QAPIHelper::addParamToJson(payload, a, "value", text);
    QAPIHelper::addParamToJson(body, a, "payload", payload);
    const std::string data = QAPIHelper::jsonToString(body);
    QAPI::getInstance()->request(appendBlobUrl(name, playerId), callback, HTTPMethod::PUT,
                                 data.c_str(), data.size(), {});
    // True means the request was handed over, not that the server accepted it.
    return true;
}
