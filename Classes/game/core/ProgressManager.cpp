/*
 * Moves the player's progress between the locally saved text and one cloud blob, and offers a
 * downloaded copy to the player. A write turns the local text into cloud form, wraps it in a JSON
 * body with the stored token and hands it to QAPI; the static callbacks take the answer and reach
 * the object through getInstance. The code here only gives requestLock_ back, so whoever starts a
 * save takes it first, and every path that ends that exchange must release it. A login fetch runs
 * outside the lock. A usable download lands in remoteBlob, from which selectBlob loads it or
 * raises the choice.
 */
#include "game/core/ProgressManager.h"

#include <cstring>
#include <stdexcept>

#include <google/protobuf/util/json_util.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <zlib.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/TitleScreen.h"
#include "game/model/Player.h"
#include "game/utils/ESceneTags.h"
#include "protobuf/gen/velmora.pb.h"
#include "services/Base64.h"
#include "services/HTTPMethod.h"
#include "services/QAPI.h"
#include "services/QAPIHelper.h"
#include "services/StatsManager.h"
#include "services/UrlEncode.h"

namespace {

// Built on first use and again after destroyInstance, so an answer that arrives late meets a fresh
// object with free locks and an empty remoteBlob. The token survives, because it lives in the
// settings store.
ProgressManager* sInstance = nullptr;
constexpr size_t kChunk = 32768;
// For zlib, 15 is the largest window and adding 16 selects the gzip wrapper: 15 + 16 = 31. Both
// directions use it, so a stream with a plain zlib header is refused on reading.
constexpr int kWindowBitsGzip = 31;
constexpr int kMemLevel = 9;
constexpr int kBestCompression = 9;
// A create started by a login fetch's answer: it holds no request lock.
constexpr const char kFromLoginFetch[] = "login_fetch";

Player* player() { return GameManager::getInstance()->getPlayer(); }

// Expects `what` to end in an open bracket, which is closed here after the code: "... (" with -5
// gives "... (-5) ". zs.msg may be null, and appending a null pointer to a string is undefined,
// hence the empty text.
std::string zlibError(const char* what, int code, const z_stream& zs) {
    return std::string(what) + std::to_string(code) + ") " + (zs.msg ? zs.msg : "");
}

bool isTitleSceneRunning() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene != nullptr && scene->getTag() == ESceneTags::START;
}

// Gives an empty string for a missing member, a non-string value or a non-object, so callers need
// only test for empty. The length is passed on, so text with embedded zero bytes is not cut.
std::string memberText(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return std::string();
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString()) return std::string();
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

// Null in gives null out, so lookups can be nested without a test at each level. The result points
// into the document and is valid only as long as that document lives.
const rapidjson::Value* member(const rapidjson::Value* object, const char* name) {
    if (object == nullptr || !object->IsObject()) return nullptr;
    auto it = object->FindMember(name);
    return it == object->MemberEnd() ? nullptr : &it->value;
}

// A copy is offered only when it is a player the game can load.
bool isLoadableCopy(const velmora::PlayerData_PB& data) {
    // A maximum of 0 or less means no upper limit. With a maximum of 200, levels 1 to 200 pass
    // while 0 and 201 are refused.
    const int max = CoreLibrary::maxLevels;
    return data.level() >= 1 && (max <= 0 || data.level() <= max);
}

void countStoreError(const std::string& what) {
    StatsManager::count("error_log", "swirlet_progress_store",
                        std::to_string(CoreLibrary::currentLevel), what, "", "", 1, "", "", 1);
}

}  // namespace

ProgressManager* ProgressManager::getInstance() {
    if (!sInstance) sInstance = new ProgressManager();
    return sInstance;
}

void ProgressManager::destroyInstance() {
    delete sInstance;
    sInstance = nullptr;
}

std::string ProgressManager::playerId() { return player()->getPlayerId(); }

void ProgressManager::setCAS(const std::string& token) {
    // Written to the settings rather than to a member, so the next save can send the token even
    // after the object was rebuilt.
    engine::SettingsStore::getInstance()->setStringForKey(kCasKey, token);
}

std::string ProgressManager::getCAS() const {
    return engine::SettingsStore::getInstance()->getStringForKey(kCasKey, "");
}

// ---------------------------------------------------------------- requests

std::string ProgressManager::getAPIPath(STORAGE_API api, const std::string& blobName,
                                        const std::string& userId) const {
    // A value outside the enum gets the bare service address. Create, get and save share one path
    // and differ only in the HTTP method.
    if (api < STORAGE_CREATE || api > STORAGE_SAVE) return GameConfig::QAPI_URL;
    // An empty userId stands for the current player; getBlob relies on this for the refresh after
    // a failed save.
    const std::string user = userId.empty() ? playerId() : userId;
    return GameConfig::QAPI_URL + "storage/v1/app/" + std::to_string(GameConfig::Q_GAME_ID) +
           "/blob/" + urlEncodeComponent(blobName) + "/user/" + urlEncodeComponent(user);
}

std::string ProgressManager::generatePostData(STORAGE_API api,
                                              const std::string& cloudForm) const {
    if (api != STORAGE_CREATE && api != STORAGE_SAVE) return "{}";
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("payload");
    w.StartObject();
    w.Key("ttl");
    w.Int(0);
    // Only a save carries the token, since a create has no stored version to compare with.
    if (api == STORAGE_SAVE) {
        const std::string cas = getCAS();
        long long number = 0;
        // The token counts only if the whole text is a positive number. stoll throws on empty,
        // non-numeric or too large text, and `used` catches a tail: "12ab" reads as 12 with used 2
        // of 4, so it is dropped and the save goes out without "cas".
        try {
            size_t used = 0;
            number = std::stoll(cas, &used);
            if (used != cas.size()) number = 0;
        } catch (...) {
            number = 0;
        }
        if (number > 0) {
            w.Key("cas");
            // The number only decides whether to send; what goes out is the stored text itself, as
            // a JSON string.
            w.String(cas.c_str(), static_cast<rapidjson::SizeType>(cas.size()));
        }
    }
    w.Key("value");
    w.String(cloudForm.c_str(), static_cast<rapidjson::SizeType>(cloudForm.size()));
    w.EndObject();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// ---------------------------------------------------------------- cloud form

namespace {

// Runs one zlib step after another, a chunk of output each, appending to
// `out` until the step stops answering Z_OK; its last answer.
template <typename Step>
int pumpStream(z_stream& zs, std::string& out, Step&& step) {
    char chunk[kChunk];
    int ret;
    do {
        // Only the output side is reset on each pass. The caller sets next_in and avail_in once,
        // and zlib advances them itself.
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        ret = step();
        // avail_out is what the step left unused, so the difference is what it wrote. An output of
        // 40000 bytes comes as 32768 and then 7232; the last piece arrives together with
        // Z_STREAM_END, so the append must come before the loop test.
        out.append(chunk, sizeof chunk - zs.avail_out);
    } while (ret == Z_OK);
    return ret;
}

}  // namespace

std::string ProgressManager::compress_gzip(const std::string& text, int level) {
    z_stream zs;
    // Zeroed allocator fields tell zlib to use its default allocator; they must be set before the
    // init call.
    std::memset(&zs, 0, sizeof zs);
    if (deflateInit2(&zs, level, Z_DEFLATED, kWindowBitsGzip, kMemLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("deflateInit2 failed while compressing.");
    }
    // The cast is needed because next_in is not declared const by default; deflate only reads from
    // it.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    std::string out;
    // All input is present from the start, so each pass asks for Z_FINISH; Z_OK then means that
    // the output chunk was full and another pass is needed.
    const int ret = pumpStream(zs, out, [&zs] { return deflate(&zs, Z_FINISH); });
    if (ret != Z_STREAM_END) {
        std::string message = zlibError("Exception during zlib compression: (", ret, zs);
        // z_stream has no destructor, so its memory must be released by hand before the throw as
        // well as on the normal way out.
        deflateEnd(&zs);
        throw std::runtime_error(message);
    }
    deflateEnd(&zs);
    return out;
}

std::string ProgressManager::decompress_gzip(const std::string& bytes) {
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit2(&zs, kWindowBitsGzip) != Z_OK) {
        throw std::runtime_error("inflateInit failed while decompressing.");
    }
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    const int ret = pumpStream(zs, out, [&zs] { return inflate(&zs, 0); });
    // Anything but a complete stream throws, so partial output never reaches the caller. Empty
    // input fails here too, as inflate can make no progress on it.
    if (ret != Z_STREAM_END) {
        // A cut stream ends in Z_BUF_ERROR: it is as damaged as a bad one.
        std::string message = zlibError("Exception during zlib decompression: (", ret, zs);
        inflateEnd(&zs);
        throw std::runtime_error(message);
    }
    inflateEnd(&zs);
    return out;
}

std::string ProgressManager::toCloudForm(const std::string& localText, const char* where) {
    velmora::PlayerData_PB data;
    if (!data.ParseFromString(base64_decode(localText))) {
        engine::log("progress store - in %s blob - Failed to parse player data.", where);
    }
    std::string json;
    google::protobuf::util::JsonPrintOptions options;
    (void)google::protobuf::util::MessageToJsonString(data, &json, options);
    std::string packed = compress_gzip(json, kBestCompression);
    return base64_encode(reinterpret_cast<const unsigned char*>(packed.data()),
                         static_cast<unsigned int>(packed.size()));
}

std::string ProgressManager::fromCloudForm(const std::string& cloudForm) {
    std::string json = decompress_gzip(base64_decode(cloudForm));
    velmora::PlayerData_PB data;
    google::protobuf::util::JsonParseOptions options;
    // With the default options a field unknown to this message type is an error, so a copy holding
    // one is refused rather than loaded without it.
    auto status = google::protobuf::util::JsonStringToMessage(json, &data, options);
    if (!status.ok()) throw std::runtime_error("the copy's JSON does not parse");
    // Checked before the local text is built, so a caller that gets a return value holds a copy
    // whose level was in range.
    if (!isLoadableCopy(data)) throw std::runtime_error("the copy holds no valid level");
    std::string bytes;
    if (!data.SerializeToString(&bytes)) throw std::runtime_error("the copy does not serialise");
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<unsigned int>(bytes.size()));
}

// ---------------------------------------------------------------- exchanges

bool ProgressManager::sendWrite(STORAGE_API api, const std::string& localText,
                                const std::string& customData) {
    const bool create = api == STORAGE_CREATE;
    std::string cloud;
    // A failed conversion returns false before any request exists. No callback will come, so the
    // caller has to give back the lock it holds.
    try {
        cloud = toCloudForm(localText, create ? "create" : "save");
    } catch (const std::exception& e) {
        engine::log("Progress: %s", e.what());
        return false;
    }
    const std::string body = generatePostData(api, cloud);
    // The payload is the player's whole state: only its size is logged.
    engine::log("Progress: create payload of %zu bytes", body.size());
    QAPICallback callback;
    callback.success = create ? &ProgressManager::onCreateBlobSuccess
                              : &ProgressManager::onSaveBlobSuccess;
    callback.failure = create ? &ProgressManager::onCreateBlobFailure
                              : &ProgressManager::onSaveBlobFailure;
    // Comes back unchanged in the callback, where it tells a create started by a login fetch from
    // one that holds the lock.
    callback.customData = customData;
    QAPI::getInstance()->request(getAPIPath(api, kBlobName, ""), callback,
                                 create ? HTTPMethod::POST : HTTPMethod::PUT, body.c_str(),
                                 body.size(), {});
    return true;
}

void ProgressManager::saveBlob(const std::string&, const std::string& localText) {
    // Once the request is out, the lock belongs to the exchange and the answer's callback releases
    // it. It is released here only when nothing was sent. The blob name passed in is ignored in
    // favour of kBlobName.
    if (!sendWrite(STORAGE_SAVE, localText, "")) requestLock_.unlock();
}

void ProgressManager::createBlob(const std::string&, const std::string& localText) {
    if (!sendWrite(STORAGE_CREATE, localText, "")) requestLock_.unlock();
}

void ProgressManager::getBlob(const std::string&, const std::string& userId) {
    QAPICallback callback;
    callback.success = &ProgressManager::onGetBlobSuccess;
    callback.failure = &ProgressManager::onGetBlobFailure;
    // The id doubles as the marker for the callbacks: empty means the refresh after a failed save,
    // which holds the request lock, and any other value means a login fetch, which does not.
    callback.customData = userId;
    QAPI::getInstance()->request(getAPIPath(STORAGE_GET, kBlobName, userId), callback,
                                 HTTPMethod::GET, nullptr, 0, {});
}

const rapidjson::Value* ProgressManager::entryFor(const rapidjson::Document& doc,
                                                  const std::string& id) {
    // Walks data, then primary_progress, then the id, giving null at the first level that is
    // missing or no object. The result points into `doc`, so the caller must keep the document
    // alive while using it.
    if (!doc.IsObject()) return nullptr;
    const rapidjson::Value* entry = member(member(&doc, "data"), kBlobName);
    if (entry == nullptr || !entry->IsObject()) return nullptr;
    auto it = entry->FindMember(id.c_str());
    return it == entry->MemberEnd() ? nullptr : &it->value;
}

namespace {

rapidjson::Document parsed(const std::string& body) {
    rapidjson::Document doc;
    QAPIHelper::parseAnswer(body, doc);
    return doc;
}

// Stores data.primary_progress.<id>.data.cas when the answer has it.
bool takeToken(const rapidjson::Value* entry) {
    // An answer without a token leaves the stored one as it was. True means that a new token has
    // been stored.
    const rapidjson::Value* data = member(entry, "data");
    if (data == nullptr) return false;
    std::string cas = memberText(*data, "cas");
    if (cas.empty()) return false;
    ProgressManager::getInstance()->setCAS(cas);
    engine::log("Progress: setting CAS: %s", cas.c_str());
    return true;
}

}  // namespace

void ProgressManager::onSaveBlobSuccess(const std::string& body, const std::string&) {
    ProgressManager* self = getInstance();
    GameManager::getInstance()->blobSynced();
    // The temporary document lives until the end of this full expression, so the entry stays valid
    // inside takeToken. The token is stored before the unlock, so the next save reads the new one.
    takeToken(entryFor(parsed(body), playerId()));
    self->requestLock_.unlock();
}

void ProgressManager::onSaveBlobFailure(const std::string& body, const std::string&) {
    ProgressManager* self = getInstance();
    engine::log("Progress: Save Failed: %s", body.c_str());
    // Without an answer body there is nothing to recover from, so the exchange ends here. With a
    // body, the current entry is fetched for its token; the failed save itself is not repeated.
    if (body.empty()) {
        self->requestLock_.unlock();
        return;
    }
    // The lock stays held until the refreshed token has arrived.
    self->getBlob(kBlobName, "");
}

void ProgressManager::onGetBlobSuccess(const std::string& body, const std::string& customData) {
    ProgressManager* self = getInstance();
    rapidjson::Document doc = parsed(body);
    if (customData.empty()) {
        // The refresh after a failed save.
        const rapidjson::Value* entry = entryFor(doc, playerId());
        const rapidjson::Value* data = member(entry, "data");
        std::string blob = data ? memberText(*data, "blob") : std::string();
        // The order matters: takeToken runs last, so the token is adopted only when the answer
        // also carries a copy.
        if (data != nullptr && !blob.empty() && takeToken(entry)) {
            self->requestLock_.unlock();
            // A copy further along than this device is not overwritten by the
            // next save: the player chooses, as after a login.
            self->takeDownloadedCopy(blob, true);
            return;
        }
        self->requestLock_.unlock();
        return;
    }
    engine::log("Progress: On Get blob success %zu bytes", body.size());
    engine::log("Progress: qid = %s", customData.c_str());
    // Looked up under the id that was asked for, which the request carried along as customData.
    const rapidjson::Value* entry = entryFor(doc, customData);
    const rapidjson::Value* data = member(entry, "data");
    std::string blob = data ? memberText(*data, "blob") : std::string();
    if (data == nullptr || blob.empty() || !takeToken(entry)) return;
    // This fetch took no lock: a save exchange in flight keeps its own.
    self->takeDownloadedCopy(blob, false);
}

void ProgressManager::takeDownloadedCopy(const std::string& cloudForm, bool onlyIfAhead) {
    std::string local;
    try {
        // Decoding finishes before remoteBlob is touched, so a damaged copy leaves the earlier one
        // in place.
        local = fromCloudForm(cloudForm);
    } catch (const std::exception& e) {
        countStoreError(e.what());
        return;
    } catch (...) {
        countStoreError("unknown exception");
        return;
    }
    if (onlyIfAhead) {
        velmora::PlayerData_PB data;
        data.ParseFromString(base64_decode(local));
        // An equal level is not ahead: on a device at level 12 a copy at 12 is dropped and one at
        // 13 is offered.
        if (data.level() <= player()->getCurrentLevel()) return;
    }
    // Must be set before selectBlob, which reads the copy from this member.
    remoteBlob = local;
    selectBlob();
}

void ProgressManager::onGetBlobFailure(const std::string& body, const std::string& customData) {
    ProgressManager* self = getInstance();
    engine::log("Progress: Get Failed");
    // The answer must outlive the members read from it.
    const rapidjson::Document answer = parsed(body);
    const rapidjson::Value* entry = entryFor(answer, playerId());
    const rapidjson::Value* error = member(entry, "error_data");
    std::string reason = error ? memberText(*error, "reason") : std::string();
    // This reason means that the player has no cloud copy yet, so the first one is created from
    // the locally saved text.
    if (reason.find("No data") != std::string::npos) {
        std::string local =
            engine::SettingsStore::getInstance()->getStringForKey(Player::kPlayerDataKey, "");
        if (customData.empty()) {
            self->createBlob(kBlobName, local);  // the lock stays held for it
        } else if (!self->sendWrite(STORAGE_CREATE, local, kFromLoginFetch)) {
            // nothing sent; a login fetch holds no lock to give back
        }
        return;
    }
    // For any other failure the refresh ends here and frees the lock; a login fetch has none to
    // free.
    if (customData.empty()) self->requestLock_.unlock();
}

void ProgressManager::onCreateBlobSuccess(const std::string& body, const std::string& customData) {
    takeToken(entryFor(parsed(body), playerId()));
    // unlock does not check who holds the lock, so releasing it for a login fetch's create could
    // free the one held by a save in flight.
    if (customData != kFromLoginFetch) getInstance()->requestLock_.unlock();
}

void ProgressManager::onCreateBlobFailure(const std::string& body, const std::string& customData) {
    engine::log("Progress: Blob Creation Failed %s", body.c_str());
    if (customData != kFromLoginFetch) getInstance()->requestLock_.unlock();
}

// ---------------------------------------------------------------- choosing

void ProgressManager::selectBlob() {
    Player* p = player();
    // At level 1 or below there is no choice to offer: on the title scene the copy replaces the
    // local player at once. On other scenes only the connected flag is set.
    if (p->getCurrentLevel() <= 1) {
        if (isTitleSceneRunning()) {
            p->loadPlayer(remoteBlob, true);
            if (TitleScreen* title = TitleScreen::running()) title->removeWaitScreen();
        }
        p->setFbLoginConnected(true);
        return;
    }
    // Raised on every scene, while the chooser is opened from here only on the title scene.
    CoreLibrary::newBlobDetected = true;
    if (isTitleSceneRunning()) TitleScreen::showChooserAfterWait();
}
