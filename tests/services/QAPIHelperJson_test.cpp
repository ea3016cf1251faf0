/*
 * Checks the client and account ids that QAPIHelper hands out and its JSON helpers: parsing with a
 * depth limit, writing compact text, and copying values from one document into another.
 * parseAnswer() reports refusal and leaves null, while stringToJson() turns the same bad text into
 * an empty object that callers can search for members.
 */
#include <gtest/gtest.h>

#include "services/AuthManager.h"
#include "services/QAPIHelper.h"
#include "tests/services/ServicesFixture.h"

namespace {

class QAPIHelperJsonTest : public velmora_test::ServicesFixture {};

TEST_F(QAPIHelperJsonTest, ClientIdIsThree) { EXPECT_EQ(QAPIHelper::getClientId(), "3"); }

TEST_F(QAPIHelperJsonTest, QidFallsBackToThePlaceholder) {
    struct Case {
        const char* qid;
        const char* expected;
    } cases[] = {{"", "%%%%QID%%%"}, {"-1", "%%%%QID%%%"}, {"12", "12"}};
    // Both the empty id and "-1" count as having no account, so they give the placeholder.
    for (const auto& c : cases) {
        player()->setQid(c.qid);
        AuthManager::getInstance()->initSession();  // copies the account id in
        EXPECT_EQ(QAPIHelper::getQid(), c.expected) << c.qid;
        settle();
        // Work still running settles before the manager goes, and the next case starts with a new
        // one.
        AuthManager::destroyInstance();
    }
}

TEST_F(QAPIHelperJsonTest, JsonTextIsCompactAndBadTextGivesAnEmptyObject) {
    rapidjson::Document doc = QAPIHelper::stringToJson("{ \"a\" : [1, 2],\n \"b\": \"x y\" }");
    EXPECT_EQ(QAPIHelper::jsonToString(doc), R"({"a":[1,2],"b":"x y"})");
    // The last text holds a complete object but is refused all the same, because something follows
    // the root value.
    for (const char* bad : {"", "not json", "{\"a\":", "{} trailing"}) {
        rapidjson::Document parsed = QAPIHelper::stringToJson(bad);
        EXPECT_TRUE(parsed.IsObject()) << bad;
        EXPECT_EQ(parsed.MemberCount(), 0u) << bad;
    }
}

// A depth of 3 gives [[[]]].
std::string nestedArrays(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A depth of 2 gives {"a":{"a":1}}; the number inside adds no level.
std::string nestedObjects(size_t depth) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += "{\"a\":";
    return text + "1" + std::string(depth, '}');
}

TEST_F(QAPIHelperJsonTest, AnswersNestedPastTheLimitAreRefused) {
    const size_t limit = QAPIHelper::kMaxAnswerDepth;
    // The limit itself passes and one level more fails, for arrays and objects alike. The very
    // deep texts matter because rapidjson's default parser recurses once per level and could run
    // out of stack.
    struct Case {
        const char* what;
        std::string text;
        bool accepted;
    } cases[] = {
        {"arrays at the limit", nestedArrays(limit), true},
        {"objects at the limit", nestedObjects(limit), true},
        {"arrays one past", nestedArrays(limit + 1), false},
        {"objects one past", nestedObjects(limit + 1), false},
        {"arrays 100,000 deep", nestedArrays(100000), false},
        {"objects 100,000 deep", nestedObjects(100000), false},
        {"100,000 opened, never closed", std::string(100000, '['), false},
        {"an ordinary answer", R"({"list":[{"playerIds":{"7":{"12":{"playerId":"x"}}}}]})", true},
        {"not JSON", "{\"a\":", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rapidjson::Document doc;
        doc.SetObject();  // whatever it held goes
        EXPECT_EQ(QAPIHelper::parseAnswer(c.text, doc), c.accepted);
        if (c.accepted) {
            // The depth check must not alter what is read, so accepted text is compared with a
            // plain parse. Refused text is kept away from that parse.
            rapidjson::Document plain;
            plain.Parse(c.text.c_str(), c.text.size());
            EXPECT_TRUE(doc == plain);
        } else {
            EXPECT_TRUE(doc.IsNull());
            rapidjson::Document fallback = QAPIHelper::stringToJson(c.text);
            EXPECT_TRUE(fallback.IsObject());
            EXPECT_EQ(fallback.MemberCount(), 0u);
        }
    }
}

TEST_F(QAPIHelperJsonTest, AddedMembersAreDeepCopies) {
    rapidjson::Document target;
    target.SetObject();
    {
        // This document and its allocator end with the block, so a shallow copy in target would
        // point at freed memory when it is read below.
        rapidjson::Document source = QAPIHelper::stringToJson(R"({"list":[1,{"k":"v"}],"n":null})");
        std::string name = "copied";
        QAPIHelper::addParamToJson(target, target.GetAllocator(), name, source["list"]);
        QAPIHelper::addParamToJson(target, target.GetAllocator(), "nothing", source["n"]);
        rapidjson::Value text("words");
        QAPIHelper::addParamToJson(target, target.GetAllocator(), "t", text);
        // The key has to be copied as well as the value.
        name = "changed";
        source["list"][1]["k"] = "changed";
    }
    EXPECT_EQ(QAPIHelper::jsonToString(target),
              R"({"copied":[1,{"k":"v"}],"nothing":null,"t":"words"})");
}

}  // namespace
