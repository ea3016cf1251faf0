// The simulator's form: invalid fields do nothing; valid ones run the
// simulation into the system's temporary directory and the form stays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/EditBox.h"
#include "game/core/CoreLibrary.h"
#include "game/scenes/SceneSimulator.h"
#include "tests/game/layers/SimulationFixture.h"

namespace {

using Touch = engine::ui::Widget::TouchEventType;

// Puts the form on stage with TMPDIR pointing to the test's own directory, so that simulation
// files land where the tests can look for them. The variable belongs to the whole process and is
// therefore put back in TearDown.
class SimulatorFormTest : public SimulationFixture {
protected:
    void SetUp() override {
        SimulationFixture::SetUp();
        const char* old = std::getenv("TMPDIR");
        // An unset variable is kept as an empty string, which TearDown takes as the sign to unset
        // it again.
        oldTmp = old ? old : "";
        setenv("TMPDIR", tempDir().c_str(), 1);
        form = SceneSimulator::create();
        form->init();
        engine::Director::getInstance()->runWithScene(form);
        frame();
    }
    void TearDown() override {
        if (oldTmp.empty()) unsetenv("TMPDIR"); else setenv("TMPDIR", oldTmp.c_str(), 1);
        SimulationFixture::TearDown();
    }
    // Fills both fields and presses the button the way a finished touch does. The button is found
    // by its action tag 1. A failed ASSERT leaves only this helper, not the calling test.
    void simulate(const std::string& level, const std::string& iterations) {
        form->getLevelField()->setText(level);
        form->getIterationsField()->setText(iterations);
        engine::ui::Widget* button = nullptr;
        for (engine::Node* child : form->getChildren())
            if (auto* w = dynamic_cast<engine::ui::Widget*>(child); w && w->getActionTag() == 1) button = w;
        ASSERT_NE(button, nullptr);
        form->buttonPressed(button, Touch::ENDED);
    }
    SceneSimulator* form = nullptr;
    std::string oldTmp;
};

TEST_F(SimulatorFormTest, InvalidFieldsDoNothing) {
    // Each pair spoils one field and keeps the other valid: empty, letters, zero, negative, too
    // large for a 32-bit int, trailing letters and a leading space.
    const char* cases[][2] = {{"", "5"},  {"1", ""},   {"abc", "5"}, {"1", "x"},           {"0", "5"},
                              {"1", "0"}, {"-1", "5"}, {"1", "-5"},  {"1", "99999999999"}, {"2x", "5"},
                              {" 1", "5"}};
    for (const auto& c : cases) {
        engine::LogCapture::clear();
        simulate(c[0], c[1]);
        EXPECT_FALSE(form->validateData()) << c[0] << " / " << c[1];
        EXPECT_TRUE(engine::LogCapture::lines().empty()) << c[0] << " / " << c[1];
    }
    // rfind with position 0 matches only at the start of the name, so this looks for the
    // simulator's file prefix.
    for (const auto& entry : std::filesystem::directory_iterator(tempDir()))
        EXPECT_EQ(entry.path().filename().string().rfind("swirlet_mirel_simulator_", 0), std::string::npos)
            << "no simulation file for invalid input: " << entry.path();
}

TEST_F(SimulatorFormTest, ValidFieldsWriteTheCsvAndKeepTheForm) {
    simulate("1", "3");
    EXPECT_TRUE(form->validateData());
    EXPECT_TRUE(engine::LogCapture::contains("Output written to " + tempDir()));
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), form);
    EXPECT_NE(form->getLevelField(), nullptr);
    EXPECT_TRUE(CoreLibrary::simulation) << "the form is still on the stage";
}

}  // namespace
