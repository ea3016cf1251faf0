// The level simulator's run: the CSV it writes, the bad-run rule, when the
// buffered rows reach the file, refused levels and folders, replay by seed,
// and a player left as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/scenes/SceneSimulator.h"
#include "services/StatsManager.h"
#include "tests/game/layers/SimulationFixture.h"

namespace {

// getline drops the line ends, so a final newline adds no empty element. A file that cannot be
// opened also gives an empty vector, which is why callers check s.written or that the result is
// not empty before they index into it.
std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Leaves out the header, so the size of the result is the number of runs written. Erasing begin()
// of an empty vector is undefined, hence the check for a missing or empty file.
std::vector<std::string> rowsOf(const SimulationSummary& s) {
    std::vector<std::string> lines = linesOf(s.fileName);
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
}

class SceneSimulatorTest : public SimulationFixture {
protected:
    void SetUp() override {
        SimulationFixture::SetUp();
        simulator = SceneSimulator::create();
        // This retain is matched by the release in TearDown, which comes before the base fixture
        // takes down what it set up.
        simulator->retain();
    }
    void TearDown() override {
        simulator->release();
        SimulationFixture::TearDown();
    }
    SimulationSummary run(int level, int iterations, uint32_t seed) {
        return simulator->runSimulation(level, iterations, tempDir(), seed);
    }
    SceneSimulator* simulator = nullptr;
};

TEST_F(SceneSimulatorTest, SeededRunWritesHeaderAndOneRowPerWonRun) {
    const SimulationSummary s = run(1, 6, 1);
    ASSERT_TRUE(s.written);
    // The digits at the end of the name are the wall clock's whole seconds: with the clock at
    // 1800000000 the symbolic link test below gets swirlet_mirel_simulator_1_1800000000.csv.
    EXPECT_TRUE(std::regex_match(std::filesystem::path(s.fileName).filename().string(),
                                 std::regex("swirlet_mirel_simulator_1_[0-9]+\\.csv")))
        << s.fileName;
    EXPECT_EQ(std::filesystem::path(s.fileName).parent_path(), std::filesystem::path(tempDir()));
    const std::vector<std::string> lines = linesOf(s.fileName);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Level No.,Score,Moves,Powerups Used");
    EXPECT_EQ(s.runsWon, 6);
    // One header and six rows. This count holds only because all six runs were won, since a bad
    // run leaves no row.
    ASSERT_EQ(lines.size(), 7u);
    // Score and moves must be positive and without leading zeros; only the powerup count may be 0.
    // The loop starts at 1 to pass over the header.
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(std::regex_match(lines[i], std::regex("1, [1-9][0-9]*, [1-9][0-9]*, [0-9]+"))) << lines[i];
    // Owner-only file.
    struct stat st {};
    ASSERT_EQ(::stat(s.fileName.c_str(), &st), 0);
    // The mask keeps the nine permission bits and drops the file type bits that stat puts in the
    // same field.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(engine::LogCapture::contains("Output written to " + s.fileName));
}

TEST_F(SceneSimulatorTest, OneSeedGivesTheSameRowsAnotherSeedOthers) {
    // A fill level: its runs differ in score and moves.
    const std::vector<std::string> first = rowsOf(run(7, 8, 3));
    // Without this check two runs that wrote nothing would compare equal and the test would pass
    // for the wrong reason.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(rowsOf(run(7, 8, 3)), first);
    EXPECT_NE(rowsOf(run(7, 8, 4)), first);
}

TEST(SceneSimulatorLimits, BadRunLimitIsAFiftiethRoundedUp) {
    // Pairs of iterations and limit. 50 runs give exactly 1, 51 give 2, and 120 / 50 = 2.4 gives
    // 3. Even a single run has a limit of 1, so one bad run alone never ends a simulation.
    const int cases[][2] = {{1, 1}, {10, 1}, {50, 1}, {51, 2}, {100, 2}, {120, 3}, {250, 5}};
    for (const auto& c : cases) EXPECT_EQ(SceneSimulator::badRunLimit(c[0]), c[1]) << c[0];
}

TEST_F(SceneSimulatorTest, TooManyBadRunsEndTheSimulationAndKeepTheRowsSoFar) {
    // Level 24's score target is beyond most runs: their last moves score
    // nothing once the moves are spent.
    const SimulationSummary s = run(24, 10, 1);
    // The limit is the number of bad runs put up with; the one after it ends the simulation. For
    // 10 iterations the limit is 1, so the second bad run stops it, which is the 2 in the log line
    // below.
    EXPECT_EQ(s.badRuns, SceneSimulator::badRunLimit(10) + 1);
    EXPECT_LT(s.runsWon, 10);
    EXPECT_TRUE(engine::LogCapture::contains("Found 2 bad instances.. Exiting!"));
    EXPECT_TRUE(engine::LogCapture::contains("*** Bad Instance found. Discarding this set!***"));
    ASSERT_TRUE(s.written);
    EXPECT_EQ(rowsOf(s).size(), static_cast<size_t>(s.runsWon));
}

TEST_F(SceneSimulatorTest, BufferedRowsReachTheFileEveryHundredRemainingRuns) {
    std::string fileName;
    std::vector<std::pair<int, size_t>> seen;  // remaining runs, lines in the file
    // The file's name is known to the test only once runSimulation returns, so the hook, called
    // after each run, looks for the .csv file in the folder until it finds one. Until then it
    // records 0 lines, the same as for a file still empty.
    simulator->afterRun = [&](int) {
        if (fileName.empty()) {
            for (const auto& e : std::filesystem::directory_iterator(tempDir()))
                if (e.path().extension() == ".csv") fileName = e.path().string();
        }
        seen.emplace_back(simulator->getRemainingIterations(), fileName.empty() ? 0 : linesOf(fileName).size());
    };
    const SimulationSummary s = run(1, 250, 1);
    ASSERT_EQ(s.runsWon, 250);
    ASSERT_EQ(seen.size(), 250u);
    // After 50 of the 250 runs 200 remain, and the file holds the header and 50 rows: 51 lines. At
    // 100 remaining it holds 1 + 150, at the end 1 + 250. The bounds are strict because the write
    // comes before the hook: at exactly 200 remaining the rows are already there.
    for (const auto& [remaining, lines] : seen) {
        // Header and rows arrive at 200, 100 and 0 remaining.
        const size_t expected = remaining > 200 ? 0 : remaining > 100 ? 51 : remaining > 0 ? 151 : 251;
        EXPECT_EQ(lines, expected) << "remaining " << remaining;
    }
    EXPECT_EQ(linesOf(s.fileName).size(), 251u);
}

TEST_F(SceneSimulatorTest, ProgressLinesCountCompletedRuns) {
    double now = 0;
    // Replaces the simulator's clock by one that moves half a second at each read, so the logging
    // does not depend on the speed of the machine. The lambda refers to a local, so no run may use
    // it after this test body ends.
    simulator->elapsedSeconds = [&now] { return now += 0.5; };
    run(1, 200, 1);
    // The threshold is badRunLimit(200) = 200 / 50 = 4.
    EXPECT_TRUE(engine::LogCapture::contains(" *** Starting simulation. Total Iterations: 200, Bad Threshold: 4 *** "));
    EXPECT_TRUE(engine::LogCapture::contains("Iteration #100 completed. Completed: 50.00%."));
    EXPECT_TRUE(engine::LogCapture::contains("Iteration #200 completed. Completed: 100.00%."));
}

TEST_F(SceneSimulatorTest, AvgPerSimDividesByTheRunsCompleted) {
    double now = 0;
    simulator->elapsedSeconds = [&now] { return now += 1.0; };
    // One clock read at the start, one per progress check that logs, one at
    // the end: 4 runs without a progress line take 1 s in all.
    run(1, 4, 1);
    // The clock reads 1.0 at the start and 2.0 at the end, so 1 s is divided by 4 runs.
    EXPECT_TRUE(engine::LogCapture::contains("Avg per sim: 0.250000"));
}

TEST_F(SceneSimulatorTest, LevelWithoutAGameSceneIsRefusedBeforeAnyFile) {
    // Levels count from 1 to the size of the list, so these are the nearest numbers outside it on
    // either side.
    for (int level : {0, static_cast<int>(CoreLibrary::Levels.size()) + 1}) {
        const SimulationSummary s = run(level, 5, 1);
        EXPECT_TRUE(s.refused);
        EXPECT_TRUE(engine::LogCapture::contains("level " + std::to_string(level) + " cannot be simulated"));
    }
    EXPECT_TRUE(std::filesystem::is_empty(tempDir()));
}

TEST_F(SceneSimulatorTest, UnwritableFolderEndsWithTheFailureLine) {
    // The parent folder is missing too. The summary still carries the file name it tried, which
    // the log line repeats.
    const SimulationSummary s = simulator->runSimulation(1, 3, tempDir() + "/missing/folder", 1);
    EXPECT_FALSE(s.written);
    EXPECT_TRUE(engine::LogCapture::contains("Failed writing to file " + s.fileName));
}

TEST_F(SceneSimulatorTest, SymbolicLinkIsNotFollowedAndARegularFileIsTruncated) {
    // The name has to be known beforehand so that something can be put in the run's way. It
    // follows from the level and from the wall clock set below.
    const std::string name = tempDir() + "/swirlet_mirel_simulator_1_1800000000.csv";
    const std::string target = tempDir() + "/target.txt";
    { std::ofstream(target) << "keep"; }
    std::filesystem::create_symlink(target, name);
    engine::Clock::setWallSeconds(1800000000.0);
    SimulationSummary s = run(1, 1, 1);
    EXPECT_EQ(s.fileName, name);
    EXPECT_FALSE(s.written);
    EXPECT_EQ(linesOf(target), std::vector<std::string>{"keep"});

    // std::filesystem::remove takes away the link itself, not the file it points to, and so frees
    // the name for a regular file.
    std::filesystem::remove(name);
    { std::ofstream(name) << "old line one\nold line two\nold line three\n"; }
    // Set again so that the second run arrives at the same name whatever the clock did during the
    // first.
    engine::Clock::setWallSeconds(1800000000.0);
    s = run(1, 1, 1);
    ASSERT_TRUE(s.written);
    const std::vector<std::string> lines = linesOf(name);
    // The header and the single run's row; the three old lines are gone.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Level No.,Score,Moves,Powerups Used");
}

TEST_F(SceneSimulatorTest, SimulationLeavesThePlayerAsItWas) {
    Player* player = GameManager::getInstance()->getPlayer();
    const int lives = player->getLivesLeft();
    const auto levels = player->getAllLevelData().size();
    const int tries = player->getLevelTries(1);
    const int counter = player->getLevelStats(1).counter;
    // The player belongs to the GameManager singleton and not to the simulator, so anything a
    // simulated run changed would stay with the real progress. That is why the values are read on
    // both sides of this call.
    run(1, 5, 1);
    EXPECT_EQ(player->getLivesLeft(), lives);
    EXPECT_EQ(player->getAllLevelData().size(), levels);
    EXPECT_EQ(player->getLevelTries(1), tries);
    EXPECT_EQ(player->getLevelStats(1).counter, counter);
}

// Every sample level of every kind reaches its end: a run won or bad, never
// a stall.
TEST_F(SceneSimulatorTest, EverySampleLevelSimulatesToItsEnd) {
    for (int level = 1; level <= static_cast<int>(CoreLibrary::Levels.size()); ++level) {
        const SimulationSummary s = run(level, 3, 1);
        ASSERT_FALSE(s.refused) << level;
        EXPECT_TRUE(s.written) << level;
        // badRunLimit(3) is 1, so a level may end in one of two ways: all three runs won, or a
        // second bad run. Anything else means the simulation stopped without a reason.
        EXPECT_TRUE(s.runsWon == 3 || s.badRuns == SceneSimulator::badRunLimit(3) + 1) << level;
        EXPECT_EQ(rowsOf(s).size(), static_cast<size_t>(s.runsWon)) << level;
    }
}

}  // namespace
