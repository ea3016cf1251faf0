/*
 * Runs the cloud copy of the player's progress against a local HTTP server: saving, token
 * conflicts, creating a first copy, and fetching another account's copy at login. A save sends the
 * player as base64 of gzipped JSON, and the token in the answer goes out with the next save. A
 * fetched copy is either taken, passed over or held for the chooser, depending on the local level
 * and the running scene. The request lock spans a save exchange and the choice lock spans an open
 * chooser, so many tests end by checking that they were let go. Requests finish inside settle(),
 * and the chooser needs advance() to appear.
 */
#include "game/core/ProgressManager.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/message_differencer.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreLibrary.h"
#include "game/layers/LayerSelectBlob.h"
#include "game/core/TitleScreen.h"
#include "game/utils/ESceneTags.h"
#include "protobuf/gen/velmora.pb.h"
#include "services/AuthManager.h"
#include "services/Base64.h"
#include "support/StatsQueue.h"
#include "tests/services/ServicesFixture.h"

using velmora_test::LocalHttpServer;

namespace {

constexpr const char kOwnId[] = "555";
constexpr const char kOtherId[] = "900";

std::string blobPath(const std::string& id) {
    return "/storage/v1/app/7213390/blob/primary_progress/user/" + id;
}

// Builds the server's answer for one user. With id 555 and token 17 it is
// {"data":{"primary_progress":{"555":{"data":{"cas":"17"}}}}}; the blob member is added only when
// one is given.
std::string casAnswer(const std::string& id, const std::string& cas, const std::string& blob = "") {
    std::string data = R"("cas":")" + cas + "\"";
    if (!blob.empty()) data += R"(,"blob":")" + blob + "\"";
    return R"({"data":{"primary_progress":{")" + id + R"(":{"data":{)" + data + "}}}}}";
}

// Inflates a gzip stream with zlib's own gzip-only setting.
std::string gunzip(const std::string& bytes) {
    z_stream zs{};
    // 31 is 15, the largest window, plus 16, which makes zlib accept a gzip header and no other
    // wrapper.
    EXPECT_EQ(inflateInit2(&zs, 31), Z_OK);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char chunk[4096];
    int ret;
    // Each round yields at most 4096 bytes, so 10000 bytes come out as 4096, 4096 and 1808. A
    // cut-off stream ends the loop with an error code instead of Z_STREAM_END, and the check below
    // fails.
    do {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        ret = inflate(&zs, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - zs.avail_out);
    } while (ret == Z_OK);
    EXPECT_EQ(ret, Z_STREAM_END);
    inflateEnd(&zs);
    return out;
}

// The local save is base64 of the binary message, unlike the cloud form, which wraps JSON in gzip.
velmora::PlayerData_PB localMessage(const std::string& text) {
    velmora::PlayerData_PB data;
    EXPECT_TRUE(data.ParseFromString(base64_decode(text)));
    return data;
}

class ProgressManagerTest : public velmora_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        setOnline(true);
        // This flag is static, so a value left by another test would carry over.
        CoreLibrary::newBlobDetected = false;
        player()->setPlayerId(kOwnId);
        player()->setQid(kOwnId);
        // The player and the login service start with the same id, which makes requests for
        // kOtherId stand for a login to a different account.
        AuthManager::getInstance()->setPlayerId(kOwnId);
    }
    void TearDown() override {
        ProgressManager::destroyInstance();
        ServicesFixture::TearDown();
    }

    ProgressManager* pm() { return ProgressManager::getInstance(); }

    void registered() { player()->setPlayerRegistered(true); }

    // The cloud form of a player at that level with those coins.
    std::string remoteCopy(int level, int coins) {
        Player* p = player();
        const std::string keep = settings().getStringForKey(Player::kPlayerDataKey, "");
        const int keepLevel = p->getCurrentLevel(), keepCoins = p->getCoins();
        const bool wasRegistered = p->isPlayerRegistered();
        // The live player is borrowed to make the copy. Registration is off meanwhile so that
        // these two saves add no upload to the requests a test counts.
        p->setPlayerRegistered(false);
        p->setCurrentLevelForce(level);
        p->setCoins(coins, false);
        p->persistData(false);
        std::string text = settings().getStringForKey(Player::kPlayerDataKey, "");
        p->setCurrentLevelForce(keepLevel);
        p->setCoins(keepCoins, false);
        // Saving again puts the real level and coins back into the settings, where the borrowed
        // values were just written.
        p->persistData(false);
        p->setPlayerRegistered(wasRegistered);
        (void)keep;
        return ProgressManager::toCloudForm(text, "save");
    }

    // Tests that take or offer a fetched copy call this first; without the title scene the fetch
    // leaves the level alone.
    void runTitleScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->setTag(ESceneTags::START);
        engine::Director::getInstance()->runWithScene(scene);
        frame();
    }

    // Looks at the direct children of the running scene and gives null when there is no scene or
    // no chooser.
    LayerSelectBlob* openChooser() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* chooser = dynamic_cast<LayerSelectBlob*>(child)) return chooser;
        }
        return nullptr;
    }
};

TEST_F(ProgressManagerTest, TheSaveCarriesTheCloudFormAndTheToken) {
    registered();
    server.route("PUT", blobPath(kOwnId), {200, casAnswer(kOwnId, "17")});
    player()->setCoins(1234, false);
    player()->persistData(false);
    ASSERT_TRUE(settle());
    auto puts = requestsTo(blobPath(kOwnId));
    ASSERT_EQ(puts.size(), 1u);
    rapidjson::Document body = parse(puts[0].body);
    ASSERT_TRUE(body.IsObject());
    const auto& payload = body["payload"];
    EXPECT_EQ(payload["ttl"].GetInt(), 0);
    EXPECT_FALSE(payload.HasMember("cas"));  // no token yet

    // The value inflates (gzip) to protobuf's JSON form of the saved message.
    std::string json = gunzip(base64_decode(payload["value"].GetString()));
    velmora::PlayerData_PB fromCloud;
    ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(json, &fromCloud).ok());
    velmora::PlayerData_PB saved =
        localMessage(settings().getStringForKey(Player::kPlayerDataKey, ""));
    // Comparing messages rather than text keeps the order and spacing of the JSON out of the test.
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(fromCloud, saved));
    EXPECT_EQ(fromCloud.economydata().totalcoins(), 1234);

    EXPECT_EQ(pm()->getCAS(), "17");
    EXPECT_FALSE(pm()->requestLock().isHeld());
    // The player's saved data must not end up in the log.
    EXPECT_FALSE(engine::LogCapture::contains(payload["value"].GetString()));

    // Forced, because an unforced save this soon after a successful one would not be sent.
    player()->persistData(true);
    ASSERT_TRUE(settle());
    puts = requestsTo(blobPath(kOwnId));
    ASSERT_EQ(puts.size(), 2u);
    EXPECT_STREQ(parse(puts[1].body)["payload"]["cas"].GetString(), "17");
}

TEST_F(ProgressManagerTest, OnlyAPositiveWholeTokenIsSent) {
    // "12x" starts with digits, so a parser that stops at the first bad character would wrongly
    // let it through as 12.
    const char* tokens[] = {"0", "", "abc", "-5", "12x"};
    for (const char* token : tokens) {
        pm()->setCAS(token);
        rapidjson::Document body = parse(pm()->generatePostData(STORAGE_SAVE, "V"));
        EXPECT_FALSE(body["payload"].HasMember("cas")) << token;
    }
    pm()->setCAS("42");
    // The whole text is compared, which also fixes the member order. Creating leaves the token out
    // although 42 is still set.
    EXPECT_EQ(pm()->generatePostData(STORAGE_SAVE, "V"),
              R"({"payload":{"ttl":0,"cas":"42","value":"V"}})");
    EXPECT_EQ(pm()->generatePostData(STORAGE_CREATE, "V"), R"({"payload":{"ttl":0,"value":"V"}})");
    EXPECT_EQ(pm()->generatePostData(STORAGE_GET, "V"), "{}");
}

TEST_F(ProgressManagerTest, UnforcedCopiesAreSpacedBySuccessfulSaves) {
    registered();
    server.route("PUT", blobPath(kOwnId), {200, casAnswer(kOwnId, "1")});
    auto sent = [this] { return requestsTo(blobPath(kOwnId)).size(); };
    player()->persistData(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(), 1u);
    // 14 minutes after a successful save is too soon and 16 minutes is enough; the exact limit
    // between them is not pinned here.
    setNow(kNow + 14 * 60);
    player()->persistData(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(), 1u);
    player()->persistData(true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(), 2u);
    // This is 30 minutes after the first save and 16 after the forced one.
    setNow(kNow + 14 * 60 + 16 * 60);
    player()->persistData(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(), 3u);
}

TEST_F(ProgressManagerTest, ASecondSaveWhileOneIsInFlightSendsNothing) {
    registered();
    LocalHttpServer::Answer slow(200, casAnswer(kOwnId, "3"));
    slow.delaySeconds = 0.3;
    server.route("PUT", blobPath(kOwnId), slow);
    // Both saves are forced, so the spacing between saves can't be what stops the second; the lock
    // held by the first does. The second is dropped, not queued, since one request is all that
    // arrives.
    player()->persistData(true);
    player()->persistData(true);
    EXPECT_TRUE(engine::LogCapture::contains("Progress: Couldn't acquire lock"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsTo(blobPath(kOwnId)).size(), 1u);
}

TEST_F(ProgressManagerTest, AConflictRefreshesTheTokenWithoutRestoring) {
    registered();
    // The phone is at level 5 and the online copy at 4, so the refresh has nothing to offer the
    // player and brings back just the token.
    player()->setCurrentLevelForce(5);
    server.route("PUT", blobPath(kOwnId), {409, R"({"error":"cas mismatch"})"});
    server.route("GET", blobPath(kOwnId), {200, casAnswer(kOwnId, "99", remoteCopy(4, 10))});
    player()->persistData(true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsTo(blobPath(kOwnId)).size(), 2u);  // the save, then the refresh
    EXPECT_EQ(pm()->getCAS(), "99");
    EXPECT_FALSE(pm()->requestLock().isHeld());
    EXPECT_EQ(player()->getCurrentLevel(), 5);
    EXPECT_FALSE(CoreLibrary::newBlobDetected);
}

TEST_F(ProgressManagerTest, ARefreshedCopyFurtherAlongGoesToTheChooserNotOverwritten) {
    registered();
    runTitleScene();
    player()->setCurrentLevelForce(3);
    server.route("PUT", blobPath(kOwnId), {409, R"({"error":"cas mismatch"})"});
    server.route("GET", blobPath(kOwnId), {200, casAnswer(kOwnId, "99", remoteCopy(9, 10))});
    player()->persistData(true);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(CoreLibrary::newBlobDetected);
    size_t puts = 0;
    // The refresh goes to the same path with GET, so the PUTs are counted by adding each
    // comparison as 0 or 1.
    for (const auto& r : requestsTo(blobPath(kOwnId))) puts += r.method == "PUT";
    // Even a forced save is held back while the player has yet to choose.
    player()->persistData(true);
    ASSERT_TRUE(settle());
    size_t after = 0;
    for (const auto& r : requestsTo(blobPath(kOwnId))) after += r.method == "PUT";
    EXPECT_EQ(after, puts);  // the waiting copy is not overwritten
    advance(2.0);
    ASSERT_NE(openChooser(), nullptr);
}

TEST_F(ProgressManagerTest, NoDataCreatesTheCopyOtherFailuresEndTheExchange) {
    registered();
    // The expected path is a refused PUT, a GET that finds nothing, then one POST that creates the
    // copy. The token comes from the answer to that POST.
    const std::string noData =
        R"({"data":{"primary_progress":{"555":{"error_data":{"reason":"No data found"}}}}})";
    server.route("PUT", blobPath(kOwnId), {409, "{}"});
    server.route("GET", blobPath(kOwnId), {404, noData});
    server.route("POST", blobPath(kOwnId), {201, casAnswer(kOwnId, "5")});
    player()->persistData(true);
    ASSERT_TRUE(settle());
    auto posts = server.requests();
    size_t creates = 0;
    for (const auto& r : posts) {
        if (r.method != "POST") continue;
        ++creates;
        rapidjson::Document body = parse(r.body);
        EXPECT_FALSE(body["payload"].HasMember("cas"));
        EXPECT_TRUE(body["payload"]["value"].IsString());
    }
    EXPECT_EQ(creates, 1u);
    EXPECT_EQ(pm()->getCAS(), "5");
    EXPECT_FALSE(pm()->requestLock().isHeld());

    // The status is 404 as before and just the reason differs, so it is the reason text that
    // decides whether a copy is created.
    server.route("GET", blobPath(kOwnId),
                 {404, R"({"data":{"primary_progress":{"555":{"error_data":{"reason":"denied"}}}}})"});
    // Without this the POST from the first half would fail the check below.
    server.clearLog();
    player()->persistData(true);
    ASSERT_TRUE(settle());
    for (const auto& r : server.requests()) EXPECT_NE(r.method, "POST");
    EXPECT_FALSE(pm()->requestLock().isHeld());
}

TEST_F(ProgressManagerTest, ALoginFetchOnLevelOneTakesTheOnlineCopyOnTheTitleScene) {
    runTitleScene();
    server.route("GET", blobPath(kOtherId), {200, casAnswer(kOtherId, "8", remoteCopy(7, 4321))});
    // The local player is still on level 1, so the online copy is taken without asking, coins
    // included.
    pm()->getBlob(ProgressManager::kBlobName, kOtherId);
    ASSERT_TRUE(settle());
    EXPECT_EQ(player()->getCurrentLevel(), 7);
    EXPECT_EQ(player()->getCoins(), 4321);
    EXPECT_TRUE(player()->isFbLoginConnected());
    EXPECT_FALSE(CoreLibrary::newBlobDetected);
}

TEST_F(ProgressManagerTest, ALoginFetchOnLevelOneElsewhereOnlyMarksTheLogin) {
    server.route("GET", blobPath(kOtherId), {200, casAnswer(kOtherId, "8", remoteCopy(7, 4321))});
    // No title scene is running here, so the level stays at 1 while the login is still recorded.
    pm()->getBlob(ProgressManager::kBlobName, kOtherId);
    ASSERT_TRUE(settle());
    EXPECT_EQ(player()->getCurrentLevel(), 1);
    EXPECT_TRUE(player()->isFbLoginConnected());
}

TEST_F(ProgressManagerTest, FromLevelTwoTheChooserOpensAndKeepOnlineTakesTheCopy) {
    runTitleScene();
    // Beyond level 1 there is local progress to lose, so the player is asked first.
    player()->setCurrentLevelForce(3);
    server.route("GET", blobPath(kOtherId), {200, casAnswer(kOtherId, "8", remoteCopy(9, 50))});
    pm()->getBlob(ProgressManager::kBlobName, kOtherId);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(CoreLibrary::newBlobDetected);
    EXPECT_EQ(openChooser(), nullptr);  // 1.5 s later
    advance(2.0);
    LayerSelectBlob* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    // The lock is held for as long as the chooser is open and is freed by the choice.
    EXPECT_TRUE(pm()->choiceLock().isHeld());
    chooser->remoteBlobSelect();
    EXPECT_EQ(player()->getCurrentLevel(), 9);
    EXPECT_FALSE(CoreLibrary::newBlobDetected);
    EXPECT_FALSE(pm()->choiceLock().isHeld());
    // Saved at once: a new run starts from the online copy.
    EXPECT_EQ(localMessage(settings().getStringForKey(Player::kPlayerDataKey, "")).level(), 9);
}

TEST_F(ProgressManagerTest, KeepPhoneKeepsTheLocalStateAndDetachesTheAccount) {
    runTitleScene();
    player()->setCurrentLevelForce(3);
    server.route("GET", blobPath(kOtherId), {200, casAnswer(kOtherId, "8", remoteCopy(9, 50))});
    server.route("POST", "/playerid/remove", {200, "{}"});
    server.route("POST", "/playerid/assign", {200, "{}"});
    pm()->getBlob(ProgressManager::kBlobName, kOtherId);
    ASSERT_TRUE(settle());
    advance(2.0);
    LayerSelectBlob* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    // Taken before the choice to show that keeping the phone's state leaves the saved text exactly
    // as it was.
    const std::string savedBefore = settings().getStringForKey(Player::kPlayerDataKey, "");
    chooser->localBlobSelect();
    ASSERT_TRUE(settle());
    EXPECT_EQ(player()->getCurrentLevel(), 3);
    EXPECT_FALSE(CoreLibrary::newBlobDetected);
    EXPECT_FALSE(pm()->choiceLock().isHeld());
    EXPECT_EQ(requestsTo("/playerid/remove").size(), 1u);
    EXPECT_EQ(settings().getStringForKey(Player::kPlayerDataKey, ""), savedBefore);
}

TEST_F(ProgressManagerTest, ADamagedCopyIsCountedAndNeverTaken) {
    runTitleScene();
    // Well-formed gzip around text that is not JSON, so this case gets past inflating and fails at
    // the parser.
    std::string gz = ProgressManager::compress_gzip("{not json", 9);
    const std::string notJson = base64_encode(reinterpret_cast<const unsigned char*>(gz.data()),
                                              static_cast<unsigned int>(gz.size()));
    // toCloudForm takes the local text form, so the message is serialized and encoded by hand
    // first. It inflates and parses like a good copy and is refused for its level.
    velmora::PlayerData_PB zero;
    zero.set_level(0);
    zero.mutable_economydata()->set_totalcoins(5);
    std::string zeroBytes;
    zero.SerializeToString(&zeroBytes);
    const std::string levelZero = ProgressManager::toCloudForm(
        base64_encode(reinterpret_cast<const unsigned char*>(zeroBytes.data()),
                      static_cast<unsigned int>(zeroBytes.size())),
        "save");
    // The cases fail at three different steps: parsing the JSON, checking the level and inflating.
    // None may change the level, mark the login or raise the chooser.
    struct Case {
        const char* what;
        std::string blob;
    } cases[] = {
        {"JSON that does not parse", notJson},
        {"no valid level", levelZero},
        {"not gzip", "QUJDRA=="},
    };
    for (const Case& c : cases) {
        server.route("GET", blobPath(kOtherId), {200, casAnswer(kOtherId, "8", c.blob)});
        pm()->getBlob(ProgressManager::kBlobName, kOtherId);
        ASSERT_TRUE(settle());
        EXPECT_EQ(player()->getCurrentLevel(), 1) << c.what;
        EXPECT_FALSE(player()->isFbLoginConnected()) << c.what;
        EXPECT_FALSE(CoreLibrary::newBlobDetected) << c.what;
    }
    // One count for each of the three cases.
    EXPECT_EQ(velmora_test::countQueuedStats("count error_log|swirlet_progress_store|"), 3u);
}

TEST_F(ProgressManagerTest, ALoginFetchLeavesASaveExchangeItsLock) {
    // The client answers in the order sent, so a save in flight is stood for
    // by its held lock.
    ASSERT_TRUE(pm()->requestLock().try_lock());
    server.route("GET", blobPath(kOtherId), {200, casAnswer(kOtherId, "8", remoteCopy(1, 5))});
    pm()->getBlob(ProgressManager::kBlobName, kOtherId);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(player()->isFbLoginConnected());
    EXPECT_TRUE(pm()->requestLock().isHeld());
}

TEST_F(ProgressManagerTest, OneChooserAtATimeAndAnUnreadableCopyActsAsKeepPhone) {
    runTitleScene();
    server.route("POST", "/playerid/remove", {200, "{}"});
    server.route("POST", "/playerid/assign", {200, "{}"});
    // The stored copy and the flag are set by hand, as if a fetch had left something unreadable
    // behind.
    pm()->setRemoteBlob("not a saved player");
    CoreLibrary::newBlobDetected = true;
    TitleScreen::showSelectScreen();
    EXPECT_EQ(openChooser(), nullptr);
    EXPECT_TRUE(engine::LogCapture::contains("Failed to parse player data."));
    EXPECT_FALSE(CoreLibrary::newBlobDetected);
    // A lock left held here would keep the chooser in the second half from opening.
    EXPECT_FALSE(pm()->choiceLock().isHeld());
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsTo("/playerid/remove").size(), 1u);

    player()->setCurrentLevelForce(3);
    server.route("GET", blobPath(kOtherId), {200, casAnswer(kOtherId, "8", remoteCopy(9, 50))});
    pm()->getBlob(ProgressManager::kBlobName, kOtherId);
    ASSERT_TRUE(settle());
    advance(2.0);
    ASSERT_NE(openChooser(), nullptr);
    TitleScreen::showSelectScreen();  // a chooser is open: nothing more
    size_t choosers = 0;
    // openChooser() stops at the first match, so the children are counted one by one to catch a
    // second chooser.
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
        choosers += dynamic_cast<LayerSelectBlob*>(child) != nullptr;
    }
    EXPECT_EQ(choosers, 1u);
}

TEST_F(ProgressManagerTest, ZlibFailuresThrowWithTheirCode) {
    try {
        ProgressManager::decompress_gzip("definitely not gzip");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        // rfind with position 0 tests whether the message starts with this text; the zlib code
        // follows the bracket.
        EXPECT_EQ(std::string(e.what()).rfind("Exception during zlib decompression: (", 0), 0u);
    }
    // zlib takes compression levels from -1 to 9, so 42 is turned down before any data is
    // compressed.
    EXPECT_THROW(ProgressManager::compress_gzip("x", 42), std::runtime_error);
    EXPECT_EQ(ProgressManager::decompress_gzip(ProgressManager::compress_gzip("hello", 9)), "hello");
}

}  // namespace
