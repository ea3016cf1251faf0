// The simulation itself: runs of one level until the count is done or too
// many runs went bad, the CSV rows buffered and written every 100 remaining
// runs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/layers/LayerGameGrid.h"
#include "game/model/Level.h"
#include "game/objectives/Objective.h"
#include "game/scenes/SceneSimulator.h"
#include "game/tiles/TileBase.h"
#include "game/utils/Utilities.h"

namespace {

constexpr int kColourPowerup = 8;
constexpr int kRegular = 1;
constexpr int kPowerupKind = 2;
// Counted over the whole run, not in a row: the third move that fails to raise the best score ends
// the run as bad.
constexpr int kMaxNonScoringMoves = 2;
constexpr double kFrameSeconds = 0.1;

// Seconds from an arbitrary start, so only differences mean anything. A change of the system clock
// during a long simulation does not disturb them.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Opened for writing without following a symbolic link, readable by its
// owner only; an existing regular file is truncated. -1 when it cannot be.
int openResultsFile(const std::string& name) {
    // O_NOFOLLOW refuses a link only in the last part of the path. O_NONBLOCK keeps the open from
    // hanging if the name belongs to a pipe.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat st {};
    // The checks go through the descriptor, so they concern the file that was opened, whatever the
    // path names by now. The fchmod is needed because the mode given to open counts only for a
    // newly created file; an existing one keeps its old bits.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fchmod(fd, 0600) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A write may take less than it was given, so the loop goes on from the last byte accepted: if
// 4096 of 10000 bytes went out, the next call starts at offset 4096. On failure the bytes already
// written stay in the file.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool readBack(const std::string& name, std::string& out) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    // The loop ends on 0 at the end of the file and on -1 on an error, so this tells a full read
    // from a broken one. After an error, out still holds what was read before it.
    return n == 0;
}

// Folder "out", level 12 and clock 5000 give "out/swirlet_mirel_simulator_12_5000.csv". An empty
// folder becomes "." first, which also keeps back() off an empty string. Two simulations of a
// level within one second get the same name, and the later one truncates the earlier.
std::string resultsFileName(const std::string& folder, int level) {
    std::string name = folder.empty() ? "." : folder;
    if (name.back() != '/') name += '/';
    const long long now = static_cast<long long>(engine::Clock::wallSeconds());
    return name + "swirlet_mirel_simulator_" + std::to_string(level) + "_" + std::to_string(now) + ".csv";
}

// The partner of a one-colour power-up: its first regular or power-up
// neighbour.
TileBase* pairingPartner(LayerGameGrid* board, TileBase* tile) {
    for (TileBase* n : board->FindImmediateNeighbours(tile))
        if (n && (n->kind == kRegular || n->kind == kPowerupKind)) return n;
    return nullptr;
}

}  // namespace

// Levels count from 1 and the vector from 0, so level 1 reads index 0. The range test has to come
// before that access.
bool SceneSimulator::canSimulateLevel(int level) {
    if (level < 1 || level > static_cast<int>(CoreLibrary::Levels.size())) return false;
    const Level& record = CoreLibrary::Levels[static_cast<size_t>(level - 1)];
    return !record.isRejected() && record.ObjectiveType >= 1 && record.ObjectiveType <= 5;
}

bool SceneSimulator::makeLevelScene(uint32_t seed) { return levelRun.start(level, seed); }

void SceneSimulator::tearDownLevelScene() { levelRun.stop(); }

// str("") drops the text and clear() resets only the stream's error state, so both are called. The
// buffer is emptied without a file too, which keeps it from growing through a long simulation.
void SceneSimulator::flushResults(int fd) {
    if (fd >= 0) writeAll(fd, results.str());
    results.str("");
    results.clear();
}

void SceneSimulator::logProgress(int runNumber, int total, double started) {
    const double elapsed = elapsedSeconds() - started;
    // runNumber is the number of the coming run, hence the minus one; the floor of 1 avoids a
    // division by zero. With runNumber 11, total 100 and 20 seconds gone, 10 are completed and 20
    // * 90 / 10 = 180 seconds are left, printed as 3:00.
    const int completed = std::max(runNumber - 1, 1);
    const long left = static_cast<long>(elapsed * (total - completed) / completed);
    const double percent = runNumber * 100.0 / total;
    char clock[32];
    std::snprintf(clock, sizeof clock, "%ld:%02ld", std::max(left, 0L) / 60, std::max(left, 0L) % 60);
    engine::log("Iteration #%d completed. Completed: %0.2f%%. Estd.Timeleft: %s [mm:ss]", runNumber, percent, clock);
}

// Plays until the wanted number of runs is won, so bad runs are extra attempts and do not use up
// the count. A refused level returns before any file is opened or flag set.
SimulationSummary SceneSimulator::runSimulation(int levelNumber, int iterations, const std::string& folder,
                                                std::optional<uint32_t> seed) {
    summary = SimulationSummary{};
    summary.level = levelNumber;
    level = levelNumber;
    remainingIterations = iterations;
    if (!canSimulateLevel(level)) {
        engine::log("SceneSimulator: level %d cannot be simulated: no game scene can be built for it", level);
        summary.refused = true;
        return summary;
    }
    summary.objectiveType = Utilities::getObjectiveType(level);
    if (!elapsedSeconds) elapsedSeconds = steadySeconds;
    simulating = true;
    CoreLibrary::simulation = true;
    // A given seed makes the simulation repeatable: with seed 7 the attempts use 7, 8, 9 and so
    // on, bad ones included.
    runSeed = seed ? *seed : static_cast<uint32_t>(engine::Random::mt()());

    results.str("");
    results.clear();
    results << "Level No.,Score,Moves,Powerups Used" << "\n";
    summary.fileName = resultsFileName(folder, level);
    // A failed open does not stop the simulation: the runs are still played and summed up, their
    // rows are dropped, and summary.written stays false.
    const int fd = openResultsFile(summary.fileName);

    const int total = iterations;
    const int limit = badRunLimit(total);
    engine::log(" *** Starting simulation. Total Iterations: %d, Bad Threshold: %d *** ", total, limit);
    const double started = elapsedSeconds();
    int k = 1;
    while (remainingIterations >= 1) {
        // badRuns is raised only when startInstance() returns false, and the limit itself is still
        // tolerated: with a limit of 5 the sixth bad run stops the loop.
        if (startInstance(k)) {
            --remainingIterations;
            ++k;
            ++summary.runsWon;
        } else if (++summary.badRuns > limit) {
            engine::log("Found %d bad instances.. Exiting!", summary.badRuns);
            // The break skips the call at the bottom of the loop, so the hook is called here for
            // the last bad run.
            if (afterRun) afterRun(k);
            break;
        }
        if (k % progressInterval == 0) logProgress(k, total, started);
        // With 250 iterations this writes at 200, 100 and 0 remaining. A bad run at such a count
        // comes here again, with an empty buffer and so nothing to write.
        if (remainingIterations % 100 == 0) flushResults(fd);
        if (afterRun) afterRun(k);
    }
    // Every run left its scene to the next, which plays the level again in
    // it; the last one goes now.
    tearDownLevelScene();
    flushResults(fd);
    if (fd >= 0) ::close(fd);

    std::string text;
    // Success is judged by reading the file back to its end, after the last flush and the close.
    if (fd >= 0 && readBack(summary.fileName, text)) {
        engine::log("Read File: \n %s", text.c_str());
        engine::log("Output written to %s", summary.fileName.c_str());
        summary.written = true;
    } else {
        engine::log("Failed writing to file %s", summary.fileName.c_str());
    }
    summary.seconds = elapsedSeconds() - started;
    const int completed = k - 1;
    engine::log("Time taken: %ld", static_cast<long>(summary.seconds));
    engine::log("Avg per sim: %f", completed > 0 ? summary.seconds / completed : 0.0);
    simulating = false;
    return summary;
}

// Returns whether the move counts as a power-up move: true for a kColourPowerup tile or a move
// without a second cell, false for a move of two tiles.
bool SceneSimulator::playMove(LayerGameGrid* board, const Move& move, TileBase*& lastPartner) {
    TileBase* tile = board->GetTileFromGridAddress(move.fromCell);
    TileBase* other = move.toCell >= 0 ? board->GetTileFromGridAddress(move.toCell) : nullptr;
    board->selectedTile = nullptr;
    if (tile && tile->powerupType == kColourPowerup) {
        // The move's own toCell is not used for this kind of tile. lastPartner may point to a tile
        // that is gone, so it is only compared with the board's pointers until it is found there.
        TileBase* partner = pairingPartner(board, tile);
        // The previous partner only while it is still on the board.
        if (!partner && lastPartner &&
            std::find(board->cells.begin(), board->cells.end(), lastPartner) != board->cells.end())
            partner = lastPartner;
        if (partner) {
            board->OnTileWasSelected(tile, true);
            board->OnTileWasSelected(partner, true);
            lastPartner = partner;
        } else {
            // No partner yet: played as a single tap.
            board->OnTileWasSelected(tile, false);
        }
        return true;
    }
    if (move.toCell < 0) {
        if (tile) board->OnTileWasSelected(tile, false);
        return true;
    }
    if (tile && other) {
        board->OnTileWasSelected(tile, true);
        board->OnTileWasSelected(other, true);
    }
    return false;
}

// Plays one attempt and returns true only when the objective is won. Only then are a row and the
// totals added, so bad runs leave no trace in the averages.
bool SceneSimulator::startInstance(int runNumber) {
    (void)runNumber;
    // Every attempt, bad ones too, has its own seed: a bad run is not
    // played again move for move.
    if (!makeLevelScene(runSeed++)) return false;
    LayerGameGrid* board = levelRun.board();
    GameState* state = levelRun.state();
    Objective* objective = levelRun.objective();
    const int objectiveType = Utilities::getObjectiveType(level);
    board->CheckMatches();

    // Starting at -1 lets a first move with score 0 count as scoring. Scores of 0, 30, 30, 50 give
    // three scoring moves and one non-scoring move.
    int bestScore = -1;
    int scoringMoves = 0;
    int nonScoringMoves = 0;
    int powerupMoves = 0;
    TileBase* lastPartner = nullptr;
    while (true) {
        // The end of every turn (and the board's set-up) lists the legal
        // moves of the settled board: asked again only when it found none.
        std::vector<Move> moves = board->legalMoves.empty() ? board->getMovesAvailable() : board->legalMoves;
        if (moves.empty()) {
            // The reshuffle's own turn settles first; then the board is asked again.
            if (board->turnInProgress) board->settleTurn(kFrameSeconds);
            board->IsUnwinnable2();
            moves = board->legalMoves;
        }
        // The win is tested at the bottom of the loop, so a run that spent its last move without
        // winning is caught here on the next pass.
        const bool playable = board->levelOutcome == 0 && state->GetMovesLeft() > 0;
        if (moves.empty() || !playable) {
            // No legal move even after the reshuffle, or the level lost:
            // nothing more can score.
            if (moves.empty()) engine::log("SceneSimulator: no legal move left on level %d", level);
            engine::log("*** Bad Instance found. Discarding this set!***");
            return false;
        }
        const Move move = pickNextMove(moves, board, objectiveType);
        if (playMove(board, move, lastPartner)) ++powerupMoves;
        if (board->turnInProgress) board->settleTurn(kFrameSeconds);
        board->selectedTile = nullptr;

        const int score = state->GetScore();
        if (score > bestScore) {
            bestScore = score;
            ++scoringMoves;
        } else {
            ++nonScoringMoves;
        }
        // Tested before the win, so a run whose third non-scoring move also meets the objective is
        // discarded.
        if (nonScoringMoves > kMaxNonScoringMoves) {
            engine::log("*** Bad Instance found. Discarding this set!***");
            return false;
        }
        if (objective->hasWon()) {
            // The order follows the header row. The Moves column holds only the moves that raised
            // the best score.
            results << level << ", " << score << ", " << scoringMoves << ", " << powerupMoves << "\n";
            summary.totalScore += score;
            summary.scoringMoves += scoringMoves;
            summary.powerupMoves += powerupMoves;
            return true;
        }
    }
}
