/*
 * Sends the purchase requests and takes their answers. Requests go through send, which adds the
 * player's headers and logs a masked copy of the body. An upload carries its row id as custom
 * data; the answer brings it back to uploadDone, which ends the row's in-flight state and deletes
 * the row once the server has taken it. The products and history answers are only logged.
 */
#include <algorithm>

#include "engine/base/Log.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/economy/PurchaseManager.h"
#include "game/model/Player.h"
#include "game/utils/Utilities.h"
#include "services/QAPI.h"
#include "services/QAPIHelper.h"

namespace {
std::vector<std::string> purchaseHeaders() {
    // Read anew for each request, so the ids are those of the current player. A player must exist
    // before anything is sent.
    Player* player = GameManager::getInstance()->getPlayer();
    return {"App-Id: " + std::to_string(GameConfig::Q_GAME_ID),
            "Player-Id: " + player->getPlayerId(), "Qid: " + player->getQid()};
}

void send(const std::string& path, HTTPMethod method, const std::string& body,
          const std::string& customData,
          void (*success)(const std::string&, const std::string&),
          void (*failure)(const std::string&, const std::string&)) {
    const std::string url = GameConfig::QAPI_URL + path;
    engine::log("Making call to: %s", url.c_str());
    // Only the log line gets the masked copy; the request below carries the body unchanged,
    // receipt included.
    engine::log("Post Data: %s", PurchaseManager::redactedForLog(body).c_str());
    QAPICallback callback;
    // Plain function pointers carry no object, which is why the answer functions are static and
    // reach the manager through getInstance.
    callback.success = success;
    callback.failure = failure;
    callback.customData = customData;
    QAPI::getInstance()->request(url, callback, method, body.c_str(), body.size(),
                                 purchaseHeaders());
}
}  // namespace

void PurchaseManager::post(const std::string& path, const std::string& body,
                           const std::string& customData,
                           void (*success)(const std::string&, const std::string&),
                           void (*failure)(const std::string&, const std::string&)) {
    send(path, HTTPMethod::POST, body, customData, success, failure);
}

void PurchaseManager::getProducts() {
    rapidjson::Document body(rapidjson::kObjectType);
    auto& a = body.GetAllocator();
    rapidjson::Value device(rapidjson::kObjectType);
    getDeviceInfo(device, a);
    body.AddMember("device", device, a);
    const std::string locale = Utilities::getLocale();
    body.AddMember("locale", rapidjson::Value(locale.c_str(), a), a);
    rapidjson::Value ids(rapidjson::kArrayType);
    // Sends the names init collected; before init has run this is an empty array. Each name is
    // copied into the body's allocator.
    for (const std::string& name : m_productNames) ids.PushBack(rapidjson::Value(name.c_str(), a), a);
    body.AddMember("product_ids", ids, a);
    post("iap/v3/products", QAPIHelper::jsonToString(body), "",
         &PurchaseManager::onGetProductsCallbackSuccess,
         &PurchaseManager::onGetProductsCallbackFailure);
}

void PurchaseManager::getTransactionHistory() {
    // Calls send directly because post is fixed to POST. The path is the one successful
    // transactions are posted to; the method tells the two requests apart.
    send("iap/v3/transactions", HTTPMethod::GET, "", "",
         &PurchaseManager::onGetTransactionHistoryCallbackSuccess,
         &PurchaseManager::onGetTransactionHistoryCallbackFailure);
}

void PurchaseManager::logSuccessfulTransaction(const TxnRecord& record) {
    post("iap/v3/transactions", QAPIHelper::jsonToString(record.record),
         std::to_string(record.txnId), &PurchaseManager::onLogSuccessfulTransactionCallbackSuccess,
         &PurchaseManager::onLogSuccessfulTransactionCallbackFailure);
}

void PurchaseManager::logFailedTransaction(const TxnRecord& record) {
    // Failed purchases have a path of their own, but share the row ids and uploadDone with the
    // successful ones.
    post("iap/v3/failed_transactions", QAPIHelper::jsonToString(record.record),
         std::to_string(record.txnId), &PurchaseManager::onLogFailedTransactionCallbackSuccess,
         &PurchaseManager::onLogFailedTransactionCallbackFailure);
}

void PurchaseManager::uploadDone(const std::string& customData, bool taken) {
    const int txnId = static_cast<int>(Utilities::stringToInt(customData));
    // The id leaves the list on either outcome. With 7 and 9 in flight, an answer for "7" leaves
    // 9; row 7 is deleted if it was taken, and otherwise stays in the log so that it can be sent
    // again.
    m_inFlight.erase(std::remove(m_inFlight.begin(), m_inFlight.end(), txnId), m_inFlight.end());
    if (taken) deleteTxnFromDB({txnId});
}

void PurchaseManager::onLogSuccessfulTransactionCallbackSuccess(const std::string&,
                                                                const std::string& data) {
    engine::log("Purchase Manager: Log Successful Transaction Callback Success");
    getInstance()->uploadDone(data, true);
}

void PurchaseManager::onLogSuccessfulTransactionCallbackFailure(const std::string&,
                                                                const std::string& data) {
    engine::log("Purchase Manager: Log Successful Transaction Callback Failure");
    // False keeps the row: deleting it here would lose the only logged record of a purchase the
    // server has not taken.
    getInstance()->uploadDone(data, false);
}

// Success means that the server took the record of a failed purchase, so its row can go as well.
void PurchaseManager::onLogFailedTransactionCallbackSuccess(const std::string&,
                                                            const std::string& data) {
    engine::log("Purchase Manager: Log Failed Transaction Callback Success");
    getInstance()->uploadDone(data, true);
}

void PurchaseManager::onLogFailedTransactionCallbackFailure(const std::string&,
                                                            const std::string& data) {
    engine::log("Purchase Manager: Log Failed Transaction Callback Failure");
    getInstance()->uploadDone(data, false);
}

void PurchaseManager::onGetProductsCallbackSuccess(const std::string& body, const std::string&) {
    // The answer changes no state; the price texts are set by applyLocalization, not from this
    // body.
    engine::log("Purchase Manager: Get Products Callback Success %s", body.c_str());
}

void PurchaseManager::onGetProductsCallbackFailure(const std::string&, const std::string&) {
    engine::log("Purchase Manager: Get Products Callback Failure");
}

void PurchaseManager::onGetTransactionHistoryCallbackSuccess(const std::string&,
                                                             const std::string&) {
    engine::log("Purchase Manager: Get Transaction History Callback Success");
}

void PurchaseManager::onGetTransactionHistoryCallbackFailure(const std::string&,
                                                             const std::string&) {
    engine::log("Purchase Manager: Get Transaction History Callback Failure");
}
