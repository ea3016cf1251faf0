// The settings file of the services program.
#include "tools/maker_services/ServicesSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/EngineTest.h"

namespace {

// Each test works on a real file, since readFile takes a path and not the text itself.
class ServicesSettingsTest : public velmora_test::EngineTest {
protected:
    // The stream is a temporary, so the file is flushed and closed before the path is returned and
    // readFile opens it. The name is fixed: a second call in the same directory replaces the text
    // of the first.
    std::string write(const std::string& text) {
        const std::string path = tempDir() + "/settings.json";
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(ServicesSettingsTest, TheGamesNamesSetTheKeysAndTheOwnNamesTheRest) {
    maker::ServicesSettings s;
    std::string error;
    // The keys in the file differ from the members they fill, so a mix-up between two keys or two
    // salts shows as a wrong value below. QAPI_URL has no expectation of its own; it only must not
    // make the read fail.
    ASSERT_TRUE(s.readFile(write(R"({"port": 8700, "db": "x.sqlite", "AWS_KEY": "gk", "MAKER_ADMIN_KEY": "ak",
        "ADMIN_INV_GRANT_SALT": "is", "ADMIN_ECON_GRANT_SALT": "cs", "max_body_bytes": 1024,
        "assignments": {"e": {"variant": "v", "variables": {}}}, "QAPI_URL": "https://elsewhere/"})"),
                           error))
        << error;
    EXPECT_EQ(s.port, 8700);
    EXPECT_EQ(s.db, "x.sqlite");
    EXPECT_EQ(s.gatewayKey, "gk");
    EXPECT_EQ(s.adminKey, "ak");
    EXPECT_EQ(s.itemSalt, "is");
    EXPECT_EQ(s.coinSalt, "cs");
    EXPECT_EQ(s.limits.maxBodyBytes, 1024u);
    // The object is kept as compact JSON text: the spaces after the colons in the input are gone.
    EXPECT_EQ(s.assignments, R"({"e":{"variant":"v","variables":{}}})");
}

TEST_F(ServicesSettingsTest, AFileOfTheWrongShapeIsRefusedWithItsReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The reason is looked for as a part of the error, so a message may say more but has to name
    // the offending key. 70000 is over 65535, the highest TCP port, and "8700" is refused because
    // it is a string.
    for (const Case& c : {Case{"not json", "not a JSON object"}, Case{"[1]", "not a JSON object"},
                          Case{R"({"port": 70000})", "port"}, Case{R"({"port": "8700"})", "port"},
                          Case{R"({"AWS_KEY": 7})", "AWS_KEY"}, Case{R"({"assignments": []})", "assignments"},
                          Case{R"({"max_body_bytes": 0})", "max_body_bytes"}}) {
        maker::ServicesSettings s;
        std::string error;
        EXPECT_FALSE(s.readFile(write(c.text), error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
    maker::ServicesSettings s;
    std::string error;
    EXPECT_FALSE(s.readFile(tempDir() + "/missing.json", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
