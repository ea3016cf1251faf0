/*
 * Fetches a player's metadata blob from the server and applies what it holds: item grants, coin
 * grants and a COPPA block flag. processMetaDataFromServer() sends the request, and
 * onServerMetaDataSuccess() unpacks the answer and passes the grant objects to applyItemGrants()
 * and applyCoinGrants(). A grant takes effect when its key is still open for the player, its
 * members parse and its check value matches; its key is then recorded with the player.
 */
#include "services/Storage.h"

#include <map>

#include <rapidjson/document.h>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressManager.h"
#include "game/model/Player.h"
#include "game/utils/Utilities.h"
#include "services/AuthManager.h"
#include "services/Base64.h"
#include "services/MD5.h"
#include "services/QAPI.h"
#include "services/QAPIHelper.h"
#include "services/StatsManager.h"
#include "services/UrlEncode.h"

namespace {

constexpr const char kMetadataBlob[] = "metadata";
constexpr const char kInvSaltSetting[] = "ADMIN_INV_GRANT_SALT";
constexpr const char kEconSaltSetting[] = "ADMIN_ECON_GRANT_SALT";
// The player id the metadata request was sent for travels as custom data.

const rapidjson::Value* member(const rapidjson::Value* object, const char* name) {
    // Accepts null so that lookups can be nested: a missing outer member simply makes the inner
    // lookup null too. The result points into the document and is valid as long as that document
    // is.
    if (object == nullptr || !object->IsObject()) return nullptr;
    auto it = object->FindMember(name);
    return it == object->MemberEnd() ? nullptr : &it->value;
}

// A whole decimal number in text; false for anything else.
bool decimal(const rapidjson::Value& v, long long& out) {
    if (!v.IsString()) return false;
    std::string text(v.GetString(), v.GetStringLength());
    if (text.empty()) return false;
    try {
        size_t used = 0;
        out = std::stoll(text, &used);
        // stoll stops at the first character it cannot use, so "12a" gives used 2 against a size
        // of 3 and is refused. Text without digits or beyond the range of long long throws and
        // ends in the catch. On false, out may already have been changed.
        return used == text.size();
    } catch (...) {
        return false;
    }
}

bool decimalName(const rapidjson::Value& name, long long& out) { return decimal(name, out); }

// Collects what item and coin grants have in common; the amounts go to the caller's callback
// instead.
struct Grant {
    long long ts = 0;
    std::string check;
    bool hasTs = false;
    bool ok = true;
};

// Reads one grant object: its "ts" and "data" members into the grant, every
// other member through `amount(member)`, which says whether it was a decimal
// number. False (and grant.ok false) at the first member that is not.
template <typename Amount>
bool readGrant(const rapidjson::Value& object, Grant& grant, Amount&& amount) {
    for (auto m = object.MemberBegin(); m != object.MemberEnd(); ++m) {
        std::string name(m->name.GetString(), m->name.GetStringLength());
        if (name == "ts") {
            // The time may come as decimal text or as a JSON integer; the comma expression stores
            // the integer and yields true.
            grant.hasTs = decimal(m->value, grant.ts) || (m->value.IsInt64() && (grant.ts = m->value.GetInt64(), true));
            // A bad time marks the grant as failed but lets the loop run on; combining with the
            // old value keeps later members from turning ok back to true.
            grant.ok = grant.ok && grant.hasTs;
        } else if (name == "data") {
            if (m->value.IsString()) grant.check.assign(m->value.GetString(), m->value.GetStringLength());
        } else if (!amount(*m, name)) {
            grant.ok = false;
            break;
        }
    }
    return grant.ok;
}

// Reports an applied amount: 3 of item 12 taken away gives kingdom "12", phylum "-3" and the
// grant's time as clazz. The value is 1 because one grant entry is counted, not its size.
void countGrant(const std::string& kingdom, long long phylum, long long ts) {
    StatsManager::count("admin_add", kingdom, std::to_string(phylum), std::to_string(ts), "", "",
                        1, "", "", 1);
}

void applyItemGrants(const rapidjson::Value& grants, const std::string& playerId, Player* p) {
    const std::string salt = GameConfig::setting(kInvSaltSetting);
    for (auto g = grants.MemberBegin(); g != grants.MemberEnd(); ++g) {
        long long key = 0;
        if (!decimalName(g->name, key) || !g->value.IsObject()) {
            engine::log("Storage: an item grant without a decimal key is skipped");
            continue;
        }
        // Tested before parsing, so a grant that was already recorded costs no further work.
        if (!p->canAddAdminInv(static_cast<long>(key))) continue;
        Grant grant;
        long long idSum = 0, countSum = 0;
        std::map<long long, long long> counts;
        // The amounts are only collected here. Nothing touches the player until the whole grant
        // has parsed and its check has matched, so a bad last member cannot leave a grant half
        // applied.
        const bool read = readGrant(g->value, grant, [&](const auto& m, const std::string&) {
            long long id = 0, count = 0;
            if (!decimalName(m.name, id) || !decimal(m.value, count)) return false;
            idSum += id;
            countSum += count;
            counts[id] = count;
            return true;
        });
        if (!read) {
            engine::log("Storage: item grant %lld holds a member that is not a decimal number",
                        key);
            continue;
        }
        // The check covers sums, not single entries: {"12":"3","15":"-1"} has an id sum of 27 and
        // a count sum of 2, so the text is the salt and player id followed by "-27-2-" and the
        // time.
        std::string text = salt + playerId + "-" + std::to_string(idSum) + "-" +
                           std::to_string(countSum) + "-" + std::to_string(grant.ts);
        if (Storage::checkValue(text) != grant.check) {
            engine::log("Can't add item.");
            // A refused grant is not recorded, so it is examined again with the next answer.
            continue;
        }
        // Positive counts add, negative ones are turned positive and removed. A count of 0 changes
        // nothing but is still reported and recorded.
        for (const auto& item : counts) {
            if (item.second > 0) {
                p->addItem(static_cast<int>(item.first), static_cast<int>(item.second));
            } else if (item.second < 0) {
                p->removeItem(static_cast<int>(item.first), static_cast<int>(-item.second));
            }
            countGrant(std::to_string(item.first), item.second, grant.ts);
        }
        // Recorded under the key it was checked by, so it never applies twice.
        p->addAdminInvAddKey(static_cast<long>(key),
                             static_cast<long>(engine::Clock::wallSeconds()));
    }
}

void applyCoinGrants(const rapidjson::Value& grants, const std::string& playerId, Player* p) {
    const std::string salt = GameConfig::setting(kEconSaltSetting);
    for (auto g = grants.MemberBegin(); g != grants.MemberEnd(); ++g) {
        long long key = 0;
        if (!decimalName(g->name, key) || !g->value.IsObject()) {
            engine::log("Storage: a coin grant without a decimal key is skipped");
            continue;
        }
        if (!p->canAddAdminEcon(static_cast<long>(key))) continue;
        Grant grant;
        long long total = 0, coins = 0;
        const bool read = readGrant(g->value, grant, [&](const auto& m, const std::string& name) {
            long long amount = 0;
            if (!decimal(m.value, amount)) return false;
            // The total takes in all amounts because the check is made over it, while the player
            // receives just the "coin" part: "coin" 50 beside another member of 7 gives a total of
            // 57 and 50 coins.
            total += amount;
            if (name == "coin") coins += amount;
            return true;
        });
        if (!read) {
            engine::log("Storage: coin grant %lld holds a member that is not a decimal number",
                        key);
            continue;
        }
        std::string text =
            salt + playerId + "-" + std::to_string(total) + "-" + std::to_string(grant.ts);
        if (Storage::checkValue(text) != grant.check) {
            engine::log("Can't add item.");
            continue;
        }
        if (coins > 0) {
            p->addCoins(static_cast<int>(coins), false);
        } else if (coins < 0) {
            p->deductCoins(static_cast<int>(-coins));
        }
        // Unlike an item entry of 0, a coin sum of 0 is not reported, yet the key below is still
        // recorded, so the grant is finished.
        if (coins != 0) countGrant("coins", coins, grant.ts);
        p->addAdminEconAddKey(static_cast<long>(key),
                              static_cast<long>(engine::Clock::wallSeconds()));
    }
}

}  // namespace

Storage* Storage::getInstance() {
    static Storage* instance = new Storage();
    return instance;
}

std::string Storage::blobUrl(const std::string& name, const std::string& playerId) {
    return GameConfig::QAPI_URL + "storage/v1/app/" + std::to_string(GameConfig::Q_GAME_ID) +
           "/blob/" + urlEncodeComponent(name) + "/user/" + urlEncodeComponent(playerId);
}

std::string Storage::checkValue(const std::string& text) { return md5(text).substr(0, 4); }

void Storage::get(const std::string& name, const QAPICallback& callback) {
    // Offline, neither callback runs, so a caller must not wait for one.
    if (!Utilities::hasInternetConnection()) {
        engine::log("Aborting call, as there is no internet connection");
        return;
    }
    QAPI::getInstance()->request(blobUrl(name, AuthManager::getInstance()->getPlayerId()),
                                 callback, HTTPMethod::GET, "", 0, {});
}

void Storage::create(const std::string& name, const std::string&, const QAPICallback& callback) {
    if (!Utilities::hasInternetConnection()) {
        engine::log("Aborting call, as there is no internet connection");
        return;
    }
    const std::string body = generateCreatePostData();
    // Uses the same address that get() reads for this name and player, with PUT as the method.
    QAPI::getInstance()->request(blobUrl(name, AuthManager::getInstance()->getPlayerId()),
                                 callback, HTTPMethod::PUT, body.c_str(), body.size(), {});
}

void Storage::processMetaDataFromServer() {
    QAPICallback callback;
    callback.success = &Storage::onServerMetaDataSuccess;
    callback.failure = &Storage::onServerMetaDataFailure;
    // The answer is read under the id the request was sent for.
    callback.customData = AuthManager::getInstance()->getPlayerId();
    get(kMetadataBlob, callback);
}

void Storage::onServerMetaDataSuccess(const std::string& body, const std::string& customData) {
    rapidjson::Document doc;
    if (!QAPIHelper::parseAnswer(body, doc) || !doc.IsObject()) return;
    const std::string playerId = customData;
    // The blob sits at data, metadata, the player id, data, blob. A step that is missing or of
    // another type ends the call quietly, with nothing applied.
    const rapidjson::Value* entry = member(member(&doc, "data"), kMetadataBlob);
    if (entry == nullptr || !entry->IsObject()) return;
    auto own = entry->FindMember(playerId.c_str());
    if (own == entry->MemberEnd()) return;
    const rapidjson::Value* blob = member(member(&own->value, "data"), "blob");
    if (blob == nullptr || !blob->IsString()) return;

    std::string json;
    try {
        // Undoes the packing from the outside in: base64 first, then gzip, which leaves JSON text.
        json = ProgressManager::decompress_gzip(
            base64_decode(std::string(blob->GetString(), blob->GetStringLength())));
    } catch (const std::exception& e) {
        engine::log("Storage: the metadata blob does not unpack: %s", e.what());
        return;
    }
    // The grant objects used below point into this document, so it has to live until both have
    // been applied.
    rapidjson::Document meta;
    if (!QAPIHelper::parseAnswer(json, meta) || !meta.IsObject()) {
        engine::log("Storage: the metadata blob is not a JSON object");
        return;
    }
    const rapidjson::Value* coppa = member(&meta, "coppa_blocked");
    // A flag that is missing or not a boolean counts as not blocked. Even then the state is left
    // as it is, since this code sets the block and does not clear it.
    const bool blocked = coppa != nullptr && coppa->IsBool() && coppa->GetBool();

    Player* p = GameManager::getInstance()->getPlayer();
    const rapidjson::Value* items = member(&meta, "adminInvUpdate");
    if (items != nullptr && items->IsObject()) applyItemGrants(*items, playerId, p);
    const rapidjson::Value* econ = member(&meta, "adminEconUpdate");
    if (econ != nullptr && econ->IsObject()) applyCoinGrants(*econ, playerId, p);
    if (blocked) p->setCoppaBlockState(true);
}
