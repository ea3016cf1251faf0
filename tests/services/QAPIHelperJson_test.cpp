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
    for (const auto& c : cases) {
        player()->setQid(c.qid);
        AuthManager::getInstance()->initSession();  // copies the account id in
        EXPECT_EQ(QAPIHelper::getQid(), c.expected) << c.qid;
        settle();
        AuthManager::destroyInstance();
    }
}

TEST_F(QAPIHelperJsonTest, JsonTextIsCompactAndBadTextGivesAnEmptyObject) {
    rapidjson::Document doc = QAPIHelper::stringToJson("{ \"a\" : [1, 2],\n \"b\": \"x y\" }");
    EXPECT_EQ(QAPIHelper::jsonToString(doc), R"({"a":[1,2],"b":"x y"})");
    for (const char* bad : {"", "not json", "{\"a\":", "{} trailing"}) {
        rapidjson::Document parsed = QAPIHelper::stringToJson(bad);
        EXPECT_TRUE(parsed.IsObject()) << bad;
        EXPECT_EQ(parsed.MemberCount(), 0u) << bad;
    }
}

TEST_F(QAPIHelperJsonTest, AddedMembersAreDeepCopies) {
    rapidjson::Document target;
    target.SetObject();
    {
        rapidjson::Document source = QAPIHelper::stringToJson(R"({"list":[1,{"k":"v"}],"n":null})");
        std::string name = "copied";
        QAPIHelper::addParamToJson(target, target.GetAllocator(), name, source["list"]);
        QAPIHelper::addParamToJson(target, target.GetAllocator(), "nothing", source["n"]);
        rapidjson::Value text("words");
        QAPIHelper::addParamToJson(target, target.GetAllocator(), "t", text);
        name = "changed";
        source["list"][1]["k"] = "changed";
    }
    EXPECT_EQ(QAPIHelper::jsonToString(target),
              R"({"copied":[1,{"k":"v"}],"nothing":null,"t":"words"})");
}

}  // namespace
