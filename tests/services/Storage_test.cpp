/*
 * Runs the storage client against a local HTTP server and checks what a player ends up with. The
 * helpers build the server's side: a grant is written as JSON with a salted check, gzipped,
 * Base64-encoded and wrapped in an answer keyed by player id. A test routes such an answer with
 * serve, then apply starts the read and waits for it to settle, after which items, coins, the
 * block flag, queued stats and the log are compared. The last two tests look instead at the
 * append-blob requests that reach the server.
 */
#include "services/Storage.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/core/ProgressManager.h"
#include "services/AuthManager.h"
#include "services/Base64.h"
#include "services/MD5.h"
#include "services/StorageManager.h"
#include "support/StatsQueue.h"
#include "tests/services/ServicesFixture.h"

namespace {

const std::string kInvSalt = "abc123";
const std::string kEconSalt = "0123456789";
constexpr const char kPlayerId[] = "777";

std::string metadataPath(const std::string& id) {
    return "/storage/v1/app/" + std::to_string(GameConfig::Q_GAME_ID) + "/blob/metadata/user/" + id;
}

// The first four hex digits of the MD5, which is the whole check a grant carries in its "data"
// member.
std::string check(const std::string& text) { return md5(text).substr(0, 4); }

// Same layering as the server's blob: gzip first, then Base64, so the bytes can sit in a JSON
// string.
std::string packed(const std::string& json) {
    std::string gz = ProgressManager::compress_gzip(json, 9);
    return base64_encode(reinterpret_cast<const unsigned char*>(gz.data()),
                         static_cast<unsigned int>(gz.size()));
}

std::string answerFor(const std::string& id, const std::string& blob) {
    return R"({"data":{"metadata":{")" + id + R"(":{"data":{"blob":")" + blob + R"("}}}}})";
}

class StorageTest : public velmora_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        setOnline(true);
        // These settings must carry the same salts the grant helpers use, or the well-formed
        // grants below would be refused.
        GameConfig::applySettings(R"({"ADMIN_INV_GRANT_SALT":")" + kInvSalt +
                                  R"(","ADMIN_ECON_GRANT_SALT":")" + kEconSalt + R"("})");
        // The id is set on both the player and AuthManager, and it is part of every check the
        // helpers compute, so it has to be in place before a read starts.
        player()->setPlayerId(kPlayerId);
        AuthManager::getInstance()->setPlayerId(kPlayerId);
    }

    // An item grant of `count` units of item `id`, keyed by its time stamp.
    static std::string itemGrant(long ts, int id, int count, const std::string& salt = kInvSalt) {
        // The check covers salt, player, item, count and stamp: for 4 units of item 1 at 1000 the
        // hashed text is the salt followed by "777-1-4-1000". Passing another salt gives a grant
        // that looks right but fails its check.
        std::string data = check(salt + kPlayerId + "-" + std::to_string(id) + "-" +
                                 std::to_string(count) + "-" + std::to_string(ts));
        return "\"" + std::to_string(ts) + "\":{\"ts\":" + std::to_string(ts) + ",\"data\":\"" +
               data + "\",\"" + std::to_string(id) + "\":\"" + std::to_string(count) + "\"}";
    }
    // Unlike an item grant, the hashed text has no item id: 250 coins at 2000 hash the economy
    // salt followed by "777-250-2000".
    static std::string coinGrant(long ts, int coins) {
        std::string data =
            check(kEconSalt + kPlayerId + "-" + std::to_string(coins) + "-" + std::to_string(ts));
        return "\"" + std::to_string(ts) + "\":{\"ts\":" + std::to_string(ts) + ",\"data\":\"" +
               data + "\",\"coin\":\"" + std::to_string(coins) + "\"}";
    }

    // The route is for kPlayerId whatever id is passed; id only changes the key the blob is filed
    // under in the answer.
    void serve(const std::string& metadataJson, const std::string& id = kPlayerId) {
        server.route("GET", metadataPath(kPlayerId), {200, answerFor(id, packed(metadataJson))});
    }
    void apply() {
        Storage::processMetaDataFromServer();
        ASSERT_TRUE(settle());
    }
};

TEST_F(StorageTest, AGrantAppliesOnceAcrossSessions) {
    serve("{\"adminInvUpdate\":{" + itemGrant(1000, 1, 4) + "},\"adminEconUpdate\":{" +
          coinGrant(2000, 250) + "}}");
    // Taken before the grant, so the test doesn't depend on the starting balance.
    const int coins = player()->getCoins();
    apply();
    EXPECT_EQ(player()->getItemCount(1), 4);
    EXPECT_EQ(player()->getCoins(), coins + 250);
    EXPECT_EQ(velmora_test::countQueuedStats("count admin_add|1|4|1000"), 1u);
    EXPECT_EQ(velmora_test::countQueuedStats("count admin_add|coins|250|2000"), 1u);
    // The applied keys must be in the store before the restart, since they are what stops the
    // second session from paying again. A repeat would show as 8 items and coins + 500.
    player()->persistData(false);

    restart();
    player()->setPlayerId(kPlayerId);
    AuthManager::getInstance()->setPlayerId(kPlayerId);
    apply();
    EXPECT_EQ(player()->getItemCount(1), 4);
    EXPECT_EQ(player()->getCoins(), coins + 250);
}

TEST_F(StorageTest, TheGrantIsRecordedUnderItsKeyEvenWhenItsStampDiffers) {
    // Key 5000 with time stamp 10: the key it is checked by is the one kept.
    std::string data = check(kInvSalt + std::string(kPlayerId) + "-1-2-10");
    // The check is made with stamp 10, while the member key is 5000. After two reads the count is
    // 2, not 4, and 5000 is the key that can no longer be added.
    serve(R"({"adminInvUpdate":{"5000":{"ts":10,"data":")" + data + R"(","1":"2"}}})");
    apply();
    apply();
    EXPECT_EQ(player()->getItemCount(1), 2);
    EXPECT_FALSE(player()->canAddAdminInv(5000));
}

TEST_F(StorageTest, TheAnswerIsReadUnderTheIdItWasAskedFor) {
    velmora_test::LocalHttpServer::Answer slow(
        200, answerFor(kPlayerId, packed("{\"adminInvUpdate\":{" + itemGrant(1000, 1, 4) + "}}")));
    // The delay keeps the answer out long enough for the ids to change to 999 first. Both the
    // entry's key and the grant's check were made with 777, so getting 4 items needs the id from
    // the time of the request.
    slow.delaySeconds = 0.3;
    server.route("GET", metadataPath(kPlayerId), slow);
    Storage::processMetaDataFromServer();
    // The ids change while the read is out (a login that maps another account).
    player()->setPlayerId("999");
    AuthManager::getInstance()->setPlayerId("999");
    ASSERT_TRUE(settle());
    EXPECT_EQ(player()->getItemCount(1), 4);
}

TEST_F(StorageTest, AWrongCheckOrAWrongSaltIsRefused) {
    // Only the salt is wrong here. The refusal is logged without revealing the real salt, and the
    // key stays free because a refused grant must not use it up.
    serve("{\"adminInvUpdate\":{" + itemGrant(1000, 1, 4, "zzzzzz") + "}}");
    apply();
    EXPECT_EQ(player()->getItemCount(1), 0);
    EXPECT_TRUE(engine::LogCapture::contains("Can't add item."));
    EXPECT_TRUE(player()->canAddAdminInv(1000));  // a correct one may still come
    EXPECT_FALSE(engine::LogCapture::contains(kInvSalt));
}

TEST_F(StorageTest, NegativeCountsTakeAwayAndLowerKeysAreSkipped) {
    player()->addItem(1, 10);
    // With 900 already recorded, the grant keyed 800 is skipped although its check is right, and
    // the one keyed 1000 applies: 10 - 3 = 7. Had 800 counted too, the result would be 12.
    player()->addAdminInvAddKey(900, 1);
    serve("{\"adminInvUpdate\":{" + itemGrant(800, 1, 5) + "," + itemGrant(1000, 1, -3) + "}}");
    apply();
    EXPECT_EQ(player()->getItemCount(1), 7);
}

TEST_F(StorageTest, ABadMemberSkipsOnlyItsGrant) {
    // The first grant's count is text instead of a number. The valid grant after it must still be
    // applied, so one bad entry doesn't end the loop over the rest.
    serve("{\"adminInvUpdate\":{\"1000\":{\"ts\":1000,\"data\":\"abcd\",\"1\":\"many\"}," +
          itemGrant(1001, 2, 1) + "}}");
    apply();
    EXPECT_EQ(player()->getItemCount(2), 1);
    EXPECT_EQ(player()->getItemCount(1), 0);
}

TEST_F(StorageTest, TheAccountBlock) {
    // Runs false, true, false: the first shows that false sets nothing, the last that a set block
    // survives a later false.
    serve(R"({"coppa_blocked":false})");
    apply();
    EXPECT_FALSE(player()->isCoppaBlocked());
    serve(R"({"coppa_blocked":true})");
    apply();
    EXPECT_TRUE(player()->isCoppaBlocked());
    serve(R"({"coppa_blocked":false})");
    apply();
    EXPECT_TRUE(player()->isCoppaBlocked());  // never lifted here
}

TEST_F(StorageTest, UnusableBlobsApplyNothing) {
    // A grant and a block that would both take effect if read, so a case that wrongly gets through
    // shows in either check. In the first case the blob itself is sound and only the id it is
    // filed under, 778, differs.
    const std::string grant = "{\"coppa_blocked\":true,\"adminInvUpdate\":{" + itemGrant(1000, 1, 4) + "}}";
    struct Case {
        const char* what;
        std::string answer;
    } cases[] = {
        {"another player's entry", answerFor("778", packed(grant))},
        {"not Base64 of gzip", answerFor(kPlayerId, "%%%")},
        {"gzip of no JSON", answerFor(kPlayerId, packed("not json"))},
        {"plain Base64 of JSON", answerFor(kPlayerId, base64_encode(
                                     reinterpret_cast<const unsigned char*>(grant.data()),
                                     static_cast<unsigned int>(grant.size())))},
        {"no data", R"({"data":{}})"},
        {"not JSON", "<html>"},
    };
    for (const Case& c : cases) {
        server.route("GET", metadataPath(kPlayerId), {200, c.answer});
        apply();
        EXPECT_EQ(player()->getItemCount(1), 0) << c.what;
        EXPECT_FALSE(player()->isCoppaBlocked()) << c.what;
    }
}

TEST_F(StorageTest, AppendBlobsAsTheServerSeesThem) {
    // The slash and question mark in the recipient id must be percent-encoded, or they would split
    // the path and start a query. "12/..?x" therefore arrives as the single segment "12%2F..%3Fx".
    server.route("PUT", "/storage/v1/app/7213390/appendBlob/social_gifting/user/12%2F..%3Fx", {200, "{}"});
    server.route("GET", "/storage/v1/app/7213390/appendBlob/social_gifting/user/777", {200, "{}"});
    Outcome put, got;
    EXPECT_TRUE(StorageManager::getInstance()->appendToBlob("social_gifting", "12/..?x", "gift1",
                                                           recorder(put)));
    StorageManager::getInstance()->getAppendBlob("social_gifting", true, recorder(got));
    ASSERT_TRUE(settle());
    EXPECT_EQ(put.successes, 1);
    EXPECT_EQ(got.successes, 1);
    auto puts = requestsTo("/storage/v1/app/7213390/appendBlob/social_gifting/user/12%2F..%3Fx");
    ASSERT_EQ(puts.size(), 1u);
    // The entry goes out with the separating comma already appended, so that entries added one
    // after another stay apart.
    EXPECT_EQ(puts[0].body, R"({"payload":{"ttl":0,"value":"gift1,"}})");
    auto gets = requestsTo("/storage/v1/app/7213390/appendBlob/social_gifting/user/777");
    ASSERT_EQ(gets.size(), 1u);
    // The target is the path plus the query, so cutting off the path's length leaves the query
    // alone. The true passed to getAppendBlob shows up as delete-on-get.
    EXPECT_EQ(gets[0].target.substr(gets[0].path.size()), "?delete-on-get=true&cas-only=false");
}

TEST_F(StorageTest, AnEntryHoldingTheSeparatorIsRefused) {
    Outcome out;
    // A comma in the middle would read back as two entries, so the call returns false and sends
    // nothing. The single PUT found below belongs to the second call, whose "a," gains its own
    // separator and becomes "a,,".
    EXPECT_FALSE(StorageManager::getInstance()->appendToBlob("g", "1", "a,b", recorder(out)));
    EXPECT_TRUE(StorageManager::getInstance()->appendToBlob("g", "1", "a,", recorder(out)));
    ASSERT_TRUE(settle());
    auto puts = requestsTo("/storage/v1/app/7213390/appendBlob/g/user/1");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].body, R"({"payload":{"ttl":0,"value":"a,,"}})");
}

}  // namespace
