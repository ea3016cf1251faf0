/*
 * Checks the one application object that static calls reach: which object answers as the instance,
 * the settings it reports, and the links it was asked to open. A subclass takes over as the
 * instance while one of its objects is alive, so what the getter returns depends on the lifetimes
 * inside a test. The subclass here notes its hook calls in a list, which is compared once run()
 * has returned.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineTest.h"

using engine::Application;
using engine::GLContextAttrs;

namespace {

// Constructing one is enough to become the instance; the tests make no registration call.
class RecordingApp : public Application {
public:
    std::vector<std::string> hooks;
    void initGLContextAttrs() override {
        hooks.push_back("gl");
        GLContextAttrs attrs;
        attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
        attrs.depthBits = 24;
        attrs.stencilBits = 8;
        // The attributes go to static storage: the test reads them back through the class, not
        // through this object.
        setGLContextAttrs(attrs);
    }
    bool applicationDidFinishLaunching() override {
        hooks.push_back("launch");
        return true;
    }
};

using ApplicationTest = velmora_test::EngineTest;

TEST_F(ApplicationTest, TheGamesSubclassIsTheInstanceAndRunsHooksInOrder) {
    RecordingApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    EXPECT_TRUE(app.run());
    EXPECT_EQ(app.hooks, (std::vector<std::string>{"gl", "launch"}));
    GLContextAttrs expected;
    expected.redBits = expected.greenBits = expected.blueBits = expected.alphaBits = 8;
    expected.depthBits = 24;
    expected.stencilBits = 8;
    EXPECT_EQ(Application::getGLContextAttrs(), expected);
}

// The game's object may come and go around the plain one (tools, tests):
// asking again afterwards answers the plain one, and never locks up.
TEST_F(ApplicationTest, PlainInstanceStandsInAgainWhenTheGamesOneIsGone) {
    // Taken before the subclass object exists, so it pins the address the getter has to give again
    // once that object is destroyed.
    Application* plain = Application::getInstance();
    {
        RecordingApp app;
        EXPECT_EQ(Application::getInstance(), &app);
    }
    EXPECT_EQ(Application::getInstance(), plain);
    EXPECT_TRUE(Application::getInstance()->openURL("https://example.org/after"));
}

TEST_F(ApplicationTest, VersionIsASetting) {
    EXPECT_EQ(Application::getInstance()->getVersion(), "1.0.0");
    // Set through the class, read through the instance. Four parts come back whole, so the value
    // is not cut to the three parts of the default.
    Application::setVersion("2.3.4.567");
    EXPECT_EQ(Application::getInstance()->getVersion(), "2.3.4.567");
}

TEST_F(ApplicationTest, OpenedLinksAreRecorded) {
    EXPECT_TRUE(Application::getInstance()->openURL("https://example.org/terms"));
    EXPECT_TRUE(Application::getInstance()->openURL("mailto:support@example.org?subject=x"));
    // The empty link is refused and leaves no record, so three calls give two entries, in call
    // order.
    EXPECT_FALSE(Application::getInstance()->openURL(""));
    EXPECT_EQ(Application::openedURLs(),
              (std::vector<std::string>{"https://example.org/terms",
                                        "mailto:support@example.org?subject=x"}));
}

}  // namespace
