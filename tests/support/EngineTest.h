#pragma once

#include <gtest/gtest.h>

#include <string>

namespace velmora_test {

// Boots a fresh headless engine for each test: virtual clock at 0 (wall time
// fixed), seeded random generators, an empty temporary folder as the writable
// root, captured log. Every engine subsystem a test may touch is reset here.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Folder that belongs to this test alone; removed afterwards.
    const std::string& tempDir() const { return tempDir_; }
    static std::string sourceDir() { return VELMORA_SOURCE_DIR; }

    // Runs the frame loop for the given time at 60 frames per second.
    void advance(double seconds);
    void frame();

private:
    std::string tempDir_;
};

}  // namespace velmora_test
