#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/layers/BoardSimulation.h"
#include "game/layers/LayerGameGrid.h"

class TileBase;

namespace engine::ui {
class EditBox;
}

// What one simulation of a level gave: the CSV file and the totals of its
// won runs.
struct SimulationSummary {
    int level = 0;
    int objectiveType = 0;
    bool refused = false;   // no game scene can be built for the level
    bool written = false;   // the CSV file could be written and read back
    std::string fileName;
    int runsWon = 0;
    int badRuns = 0;
    long long totalScore = 0;
    long long scoringMoves = 0;
    long long powerupMoves = 0;
    double seconds = 0;
};

// The level simulator: a developer screen with a level field, an iterations
// field and "Simulate", which plays the level that many times with a fixed
// move choice and writes one CSV row per won run. The run itself needs no
// form (runSimulation), so the headless host runs the same code.
class SceneSimulator : public engine::Scene {
public:
    static constexpr int kProgressInterval = 100;

    // Allocates and sets the members; the opener calls init().
    static SceneSimulator* create();
    ~SceneSimulator() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float) override {}

    void buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Reads the two fields; true when both are whole numbers above 0.
    bool validateData();
    // The form's "Simulate": the fields' level and count, written under the
    // system's temporary directory; nothing when the fields are invalid.
    void startSimulation();
    // One simulation without the form. Run k's attempt n is seeded from
    // `seed` + n (a random base when none is given), so equal seeds give
    // equal rows.
    SimulationSummary runSimulation(int level, int iterations, const std::string& folder,
                                    std::optional<uint32_t> seed = std::nullopt);
    // One run of the level; false for a bad run.
    bool startInstance(int runNumber);

    // Plays the chosen move through the board's touch handler: a one-colour
    // power-up with its first regular or power-up neighbour (else the last
    // partner still on the board, else a single tap), a tap, or a swap.
    // True for a power-up move.
    static bool playMove(LayerGameGrid* board, const Move& move, TileBase*& lastPartner);
    static Move pickNextMove(const std::vector<Move>& moves, LayerGameGrid* board, int objectiveType);
    static Move pickRandMove(const std::vector<Move>& moves);
    static int getPowerupWeight(TileBase* tile, LayerGameGrid* board);

    // A whole number in 0 .. INT_MAX written as digits alone.
    static bool readWholeNumber(const std::string& text, int& out);
    // Whether a game scene can be built for the level.
    static bool canSimulateLevel(int level);
    // Bad runs allowed before a simulation gives up: a fiftieth, rounded up.
    static int badRunLimit(int iterations) { return (iterations + 49) / 50; }

    int getLevel() const { return level; }
    int getRemainingIterations() const { return remainingIterations; }
    engine::ui::EditBox* getLevelField() const { return levelField; }
    engine::ui::EditBox* getIterationsField() const { return iterationsField; }

    // Seconds since an arbitrary start; the system's steady clock unless a
    // test sets it.
    std::function<double()> elapsedSeconds;
    // Called after every completed or bad run with the run number reached
    // (tests watch the file between runs).
    std::function<void(int runNumber)> afterRun;

private:
    SceneSimulator();
    void buildForm();
    // The level's game scene for one run: the one place that builds it.
    bool makeLevelScene(uint32_t seed);
    void tearDownLevelScene();
    void flushResults(int fd);
    void logProgress(int runNumber, int total, double started);

    engine::ui::EditBox* levelField = nullptr;
    engine::ui::EditBox* iterationsField = nullptr;
    int level = 0;
    int remainingIterations = 0;
    int progressInterval = kProgressInterval;
    std::ostringstream results;

    // The run in progress.
    BoardSimulation levelRun;
    SimulationSummary summary;
    uint32_t runSeed = 0;
    bool simulating = false;
};
