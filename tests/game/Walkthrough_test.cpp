// A new player's first hour, only through taps on what the screen shows:
// boot, the title, Play and the video, the map, and the levels along the
// road with what opens on the way. Every screen reached must offer a way on
// or back that lies on the screen, and every button pressed must lie there.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "AppDelegate.h"
#include "AppInitEntry.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Random.h"
#include "engine/base/Rect.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/standins/JavaSide.h"
#include "engine/standins/PurchasePlugin.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "engine/ui/VideoPlayer.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/economy/CoinEconomy.h"
#include "game/layers/LayerBigIntroOutroFrame.h"
#include "game/layers/LayerDailySpinWheel.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerIntro.h"
#include "game/layers/LayerLevelLoseTip.h"
#include "game/layers/LayerLoseOutro.h"
#include "game/layers/LayerMapNode.h"
#include "game/layers/LayerPowerupUnlocked.h"
#include "game/layers/LayerPurchaseMove.h"
#include "game/layers/LayerPurchaseStatus.h"
#include "game/layers/LayerSketchbookSwirlet.h"
#include "game/layers/LayerStarterPack.h"
#include "game/layers/LayerSwirletFocused.h"
#include "game/layers/LayerWonOutro.h"
#include "game/model/Player.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneMap.h"
#include "game/scenes/SceneSketchbook.h"
#include "game/scenes/SceneStart.h"
#include "game/tiles/TileBase.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "services/QXPManager.h"
#include "support/EngineTest.h"
#include "support/Finger.h"
#include "support/LocalMakerServices.h"
#include "tests/game/utils/ScreenProbes.h"

namespace {

using screen_probes::buttonLabelled;

constexpr int kNow = 1767225600;
const engine::Rect kScreen(0, 0, 1080, 1920);

engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

// What a player can press: a shown, enabled button or menu item whose centre
// lies on the screen.
bool pressable(engine::Node* node) {
    if (!engine::testing::isShown(node)) return false;
    if (auto* button = dynamic_cast<engine::ui::Button*>(node)) {
        if (!button->isEnabled() || !button->isTouchEnabled()) return false;
    } else if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        if (!item->isEnabled()) return false;
    } else {
        return false;
    }
    return kScreen.containsPoint(engine::testing::worldCenter(node));
}

// The book has opened on its page and waits for the player: its page
// shown, its arrows and back armed, no celebration running.
bool bookOpen(SceneSketchbook* book) {
    return book->getPageLayer() != nullptr && book->isNavigationEnabled() && book->isInteractive() &&
           !book->isBusy() && book->getBackButton() != nullptr && book->getBackButton()->isEnabled();
}

class WalkthroughTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Clock::setWallSeconds(kNow);
        engine::SettingsStore::setStorePath(tempDir() + "/settings.sqlite");
        // The headless video player never decodes its file: a stand-in file
        // lets the title take the video's road.
        const std::string media = tempDir() + "/media";
        std::filesystem::create_directories(media + "/narrative");
        std::ofstream(media + "/" + SceneStart::kVideoFile) << "stand-in video\n";
        engine::FileUtils::getInstance()->addSearchPath(media);
        engine::JavaSide::registerValue("com/quorvex/swirlet/Utilities", "hasInternetConnection", "()Z", true);
        velmora_test::LocalMakerServices::Options options;
        options.gameClock = false;
        options.assignments =
            R"({"swirlet_iap_and_economy": {"variant": "on", "variables": {"IAP_AND_ECONOMY_FIXED": true}}})";
        ASSERT_TRUE(services.start(tempDir() + "/maker.sqlite", options));
        engine::PurchaseProduct pack;
        pack.name = pack.id = CoinEconomy::IAP_PRODUCT_COIN_100;
        pack.price = "$0.99";
        pack.currencyCode = "USD";
        engine::PurchasePlugin::Store::setProducts({pack});
        // The game reads its service addresses from its settings file at
        // launch: this device's copy names the local services.
        std::ifstream shipped(sourceDir() + "/assets/" + GameConfig::SETTINGS_FILE);
        std::stringstream text;
        text << shipped.rdbuf();
        rapidjson::Document settings;
        settings.Parse(text.str().c_str());
        settings["QAPI_URL"].SetString(services->baseUrl().c_str(), settings.GetAllocator());
        settings["AWS_LINK"].SetString(services->gatewayUrl().c_str(), settings.GetAllocator());
        rapidjson::StringBuffer out;
        rapidjson::Writer<rapidjson::StringBuffer> writer(out);
        settings.Accept(writer);
        std::filesystem::create_directories(media + "/config");
        std::ofstream(media + "/" + GameConfig::SETTINGS_FILE) << out.GetString();
        engine::FileUtils::getInstance()->setSearchPaths({media, VELMORA_ASSETS_DIR});
        engine::SpriteFrameCache::getInstance()->setPermissive(true);
        // The panels the intro and result screens lay their buttons on, at
        // their sheets' sizes, so a button is pressed where it is drawn.
        for (const auto& [frame, w, h] : {std::make_tuple("frame_outro.png", 1000.f, 1500.f),
                                          std::make_tuple("frame_local_leaderboard.png", 900.f, 420.f),
                                          std::make_tuple("frame_intro.png", 800.f, 600.f)})
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create("sheet.png", engine::Rect(0.f, 0.f, w, h)), frame);
    }
    void TearDown() override {
        engine::testing::pumpUntil([] {
            return engine::HttpClient::getInstance()->pendingCount() == 0 && engine::EngineThread::pending() == 0;
        }, 10.0);
        services.stop();
        engine::PurchasePlugin::Store::reset();
        GameIntroOutroUIUtils::reset();
        engine::Director::reset();
        GameManager::destroyInstance();
        engine::SettingsStore::destroyInstance();
        engine::SettingsStore::setStorePath("");
        EngineTest::TearDown();
    }

    Player* player() { return GameManager::getInstance()->getPlayer(); }

    // Runs frames until done() holds; fails the walk with what was awaited.
    void waitFor(const std::function<bool()>& done, double seconds, const std::string& what) {
        ASSERT_TRUE(engine::testing::runUntil(done, seconds)) << "waited " << seconds << " s for " << what
                                                               << " (at " << where() << ")";
    }
    // Presses the node where it is drawn; it must lie on the screen.
    void press(engine::Node* node, const std::string& what) {
        ASSERT_NE(node, nullptr) << what << " is not there (at " << where() << ")";
        log.push_back(where() + ": " + what);
        ASSERT_TRUE(velmora_test::tap(node)) << what << " (at " << where() << ")";
    }
    // The screen offers a way on or back under root (the running scene when
    // null): at least one pressable control.
    void expectAWayOn(engine::Node* root, const std::string& screen) {
        const std::vector<engine::Node*> ways = engine::testing::findAll(pressable, root);
        EXPECT_FALSE(ways.empty()) << screen << " offers no way on or back";
    }
    static std::string where() {
        engine::Scene* scene = running();
        if (scene == nullptr) return "no scene";
        if (auto* fade = dynamic_cast<engine::TransitionScene*>(scene)) scene = fade->getInScene();
        if (dynamic_cast<SceneStart*>(scene) != nullptr) return "title";
        if (auto* game = dynamic_cast<SceneGame*>(scene)) return "level " + std::to_string(game->getLevel());
        if (dynamic_cast<SceneMap*>(scene) != nullptr) return "map";
        return scene->getName().empty() ? "a scene" : scene->getName();
    }

    // Boot through the real start-up: the launch scene, the title, its Play,
    // the narrative video to its end, the map.
    void bootToTheMap() {
        appInitEntry();
        engine::Application::getInstance()->run();
        SceneStart* title = nullptr;
        waitFor([&] { return (title = dynamic_cast<SceneStart*>(running())) != nullptr && title->getPlayButton() &&
                             pressable(title->getPlayButton()); },
                10.0, "the title's Play");
        expectAWayOn(title, "the title");
        press(title->getPlayButton(), "the title's Play");
        engine::ui::VideoPlayer* video = nullptr;
        waitFor([&] { return (video = title->getVideoPlayer()) != nullptr && video->isPlaying(); }, 5.0,
                "the narrative video");
        engine::testing::advanceSeconds(2.0);
        // The platform's player reports the end of the film.
        video->fireCompleted();
        waitFor([] { return dynamic_cast<SceneMap*>(running()) != nullptr; }, 5.0, "the map after the video");
    }

    // ---- the first map: the story ---------------------------------------

    // The three story bubbles, each tapped; then level 1 starts by itself.
    void readTheStory() {
        for (int step = 1; step <= 3; ++step) {
            engine::Node* story = nullptr;
            waitFor([&] { return (story = engine::testing::findByName("story")) != nullptr; }, 3.0,
                    "story step " + std::to_string(step));
            engine::testing::advanceSeconds(0.5);
            expectAWayOn(story, "story step " + std::to_string(step));
            // "Tap anywhere to continue...": the bubble itself moves on as
            // soon as it is touched, so the tap goes beside it.
            log.push_back(where() + ": story step " + std::to_string(step) + " tapped on");
            ASSERT_TRUE(velmora_test::tapText("Tap anywhere to continue")) << "story step " << step;
            engine::testing::advanceSeconds(0.1);
        }
    }

    // ---- a level, by touch ---------------------------------------------

    static SceneGame* runningGame() {
        engine::Scene* scene = running();
        if (auto* fade = dynamic_cast<engine::TransitionScene*>(scene)) scene = fade->getInScene();
        auto* game = dynamic_cast<SceneGame*>(scene);
        return game != nullptr && game->isRunning() ? game : nullptr;
    }
    static engine::Vec2 cellCentre(LayerGameGrid* board, int cell) {
        return engine::testing::worldCenter(board->cellTouchNodes[static_cast<size_t>(cell)]);
    }

    // The intro over the map: its power-up tutorial closed by Continue, then
    // Play (or Retry).
    void pressIntroPlay(int level) {
        const SceneGame* before = runningGame();
        LayerIntro* intro = nullptr;
        waitFor([&] { return (intro = GameIntroOutroUIUtils::getLayerIntro()) != nullptr && intro->getParent(); },
                5.0, "level " + std::to_string(level) + "'s intro");
        engine::testing::advanceSeconds(0.8);
        if (engine::Node* tutorial = engine::testing::findByName("PowerUpUnlockedFtue")) {
            expectAWayOn(tutorial, "the power-up tutorial");
            press(buttonLabelled(tutorial, "  Continue  "), "the power-up tutorial's Continue");
            engine::testing::advanceSeconds(1.2);
        }
        expectAWayOn(intro, "level " + std::to_string(level) + "'s intro");
        press(intro->getPlayButton(), "level " + std::to_string(level) + "'s Play");
        // A retry's scene replaces the lost one of the same level.
        waitFor([level, before] {
            return runningGame() != nullptr && runningGame() != before && runningGame()->getLevel() == level;
        }, 5.0, "level " + std::to_string(level) + "'s game scene");
    }

    // One step of a tutorial on the board, as its hand shows it; false when
    // none is showing.
    bool followTutorial(SceneGame* game) {
        if (engine::Node* animated = engine::testing::findByName("AnimatedFtue", game)) {
            engine::Node* play = engine::testing::findByName("Play", animated);
            if (play != nullptr && pressable(play)) {
                press(play, "the animated tutorial's Play");
                engine::testing::advanceSeconds(1.5);
            } else {
                engine::testing::advanceSeconds(0.1);
            }
            return true;
        }
        LayerGameGrid* board = game->getGrid();
        if (!board->ftueShowing) return false;
        if (CoreLibrary::ftueSteps.empty()) {
            engine::testing::advanceSeconds(0.1);
            return true;
        }
        const FtueStep step = CoreLibrary::ftueSteps.front();
        // A player acts once the step's dark cover (its first picture) has
        // faded in.
        waitFor([board] {
            return !board->ftueShowing || (!board->ftueNodes.empty() && board->ftueNodes.front()->getOpacity() == 255);
        }, 15.0, "the tutorial step to show");
        if (HasFatalFailure() || !board->ftueShowing) return true;
        if (step.powerupId != 0) {
            size_t slot = 0;
            while (slot + 1 < game->premiumItemIds.size() && game->premiumItemIds[slot] != step.powerupId) ++slot;
            press(game->premiumSlotButtons[slot], "the taught power-up's slot");
            engine::testing::advanceSeconds(0.5);
            const int cell = step.activeTiles.empty() ? 0 : step.activeTiles.front();
            log.push_back(where() + ": the taught power-up on a tile");
            EXPECT_TRUE(velmora_test::tapAt(cellCentre(board, cell)));
        } else if (step.handPos.size() >= 2) {
            log.push_back(where() + ": the tutorial's swap");
            EXPECT_TRUE(velmora_test::drag(cellCentre(board, step.handPos[0]), cellCentre(board, step.handPos[1])));
        } else if (!step.handPos.empty() && !step.activeTiles.empty()) {
            log.push_back(where() + ": the tutorial's tile tapped");
            EXPECT_TRUE(velmora_test::tapAt(cellCentre(board, step.activeTiles.front())));
        } else if (!step.handPos.empty()) {
            // A hand that only points: the skip button is the way on.
            engine::Node* skip = nullptr;
            waitFor([&] {
                for (engine::Node* n : board->ftueNodes) {
                    auto* sprite = dynamic_cast<engine::Sprite*>(n);
                    if (sprite && sprite->getTextureFile().find("skip_button") != std::string::npos &&
                        sprite->getOpacity() == 255)
                        skip = sprite;
                }
                return skip != nullptr || !board->ftueShowing;
            }, 5.0, "the tutorial's skip button");
            if (HasFatalFailure() || skip == nullptr) return true;
            log.push_back(where() + ": the tutorial's skip");
            EXPECT_TRUE(velmora_test::tap(skip));
            } else {
            // A text step ends on any touch; its listener lets the touch go
            // on, so the finger may find no taker: the step's end tells.
            log.push_back(where() + ": the tutorial's text tapped");
            const size_t stepsBefore = CoreLibrary::ftueSteps.size();
            (void)velmora_test::tapAt(engine::Vec2(540, 960));
            EXPECT_TRUE(!board->ftueShowing || CoreLibrary::ftueSteps.size() != stepsBefore)
                << "the tutorial's text step did not end on a tap";
        }
        engine::testing::advanceSeconds(0.5);
        return true;
    }

    // Swaps two tiles of a legal move by dragging one onto the other; with
    // `badly`, the move that helps the goal least.
    bool makeAMove(LayerGameGrid* board, bool badly) {
        // The board's moves as they stand now (its kept list may predate a
        // continuation such as bought moves).
        std::vector<Move> moves = board->getMovesAvailable();
        moves.erase(std::remove_if(moves.begin(), moves.end(), [](const Move& m) { return m.toCell < 0; }),
                    moves.end());
        if (moves.empty()) return false;
        Move chosen = moves[static_cast<size_t>(engine::Random::lrand48()) % moves.size()];
        if (badly) {
            int least = 1 << 30;
            for (const Move& m : moves) {
                const MoveMetaInfo info =
                    board->getMovesMetaInfo(board->GetTileFromGridAddress(m.fromCell), board->GetTileFromGridAddress(m.toCell));
                const int weight = info.objectiveWeight * 100 + (info.makesPowerup ? 50 : 0);
                if (weight < least) {
                    least = weight;
                    chosen = m;
                }
            }
        }
        // A tile still settling takes no touch: the player tries again.
        const ::testing::AssertionResult swapped =
            velmora_test::drag(cellCentre(board, chosen.fromCell), cellCentre(board, chosen.toCell));
        if (!swapped || !board->turnInProgress) {
            ++refusedSwaps;
            EXPECT_LT(refusedSwaps, 20) << "the swap of cells " << chosen.fromCell << " and " << chosen.toCell << ": "
                                        << (swapped ? "no turn started" : swapped.message());
        }
        return true;
    }

    // Plays the running level by touch until it is over (or, for level 1,
    // until level 2 follows in the same scene).
    void playTheBoard(SceneGame* game, bool badly = false) {
        const int level = game->getLevel();
        LayerGameGrid* board = game->getGrid();
        for (int guard = 0; guard < 4000; ++guard) {
            if (game->isLevelOver() || game->getLevel() != level) return;
            if (followTutorial(game)) continue;
            engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
            if (board->inputBlocked || board->turnInProgress || board->levelFinished || board->levelOverPending ||
                board->levelOutcome != 0 || CoreLibrary::isBackButtonDisabled || !game->settingsEnabled ||
                !input->isEnabled() || !input->isInputEnabled()) {
                engine::testing::advanceSeconds(0.1);
                continue;
            }
            if (!makeAMove(board, badly)) {
                engine::testing::advanceSeconds(0.2);
                continue;
            }
            engine::testing::runUntil([board] { return !board->turnInProgress; }, 30.0);
            engine::testing::advanceSeconds(0.2);
        }
        FAIL() << "level " << level << " did not end";
    }

    // The won screen's way on: " Next " (and a power-up's claim) to the map.
    void takeTheWonScreen(SceneGame* game) {
        LayerWonOutro* won = nullptr;
        waitFor([&] { return (won = engine::testing::findByType<LayerWonOutro>(game)) != nullptr; }, 8.0,
                "the won screen");
        engine::testing::advanceSeconds(1.5);
        expectAWayOn(won, "the won screen");
        press(won->getNextButton(), "the won screen's Next");
        if (engine::testing::runUntil([] { return engine::testing::findByType<LayerPowerupUnlocked>() != nullptr; },
                                      1.5)) {
            engine::testing::advanceSeconds(0.8);
            auto* unlocked = engine::testing::findByType<LayerPowerupUnlocked>();
            expectAWayOn(unlocked, "the power-up unlocked pop-up");
            press(unlocked->getClaimButton(), "the power-up unlocked pop-up's claim");
        }
        waitFor([] { return dynamic_cast<SceneMap*>(running()) != nullptr; }, 5.0, "the map after the won screen");
    }

    // What the map shows between a won level and the next level's intro,
    // taken as a player takes it, until that intro is open.
    void followTheRoadTo(int level) {
        double idle = 0;
        for (double t = 0; t < 150.0; t += engine::testing::kFrameSeconds) {
            if (LayerIntro* intro = GameIntroOutroUIUtils::getLayerIntro())
                if (CoreLibrary::currentLevel == level && intro->getParent() != nullptr) return;
            if (level == 1 && runningGame() != nullptr) return;
            engine::Scene* scene = running();
            if (auto* book = dynamic_cast<SceneSketchbook*>(scene)) {
                if (bookOpen(book)) {
                    expectAWayOn(book, "the sketchbook");
                    press(book->getBackButton(), "the sketchbook's back");
                    engine::testing::advanceSeconds(2.0);
                    continue;
                }
            } else if (auto* wheel = engine::testing::findByType<LayerDailySpinWheel>()) {
                takeTheWheel(wheel);
                if (HasFatalFailure()) return;
                continue;
            } else if (auto* pack = engine::testing::findByType<LayerStarterPack>()) {
                engine::testing::advanceSeconds(0.8);
                expectAWayOn(pack, "the starter pack");
                press(engine::testing::findByName("close", pack), "the starter pack's close");
                engine::testing::advanceSeconds(1.0);
                continue;
            } else if (auto* map = dynamic_cast<SceneMap*>(scene)) {
                const bool quiet = !map->isBusy() && !map->isOverlayOpen() &&
                                   map->getChildByTag(SceneMap::kPopupTag) == nullptr;
                idle = quiet ? idle + engine::testing::kFrameSeconds : 0;
                if (idle >= 6.0) {
                    expectAWayOn(map, "the map");
                    press(map->getNode(level), "level " + std::to_string(level) + "'s node");
                    idle = 0;
                }
            }
            engine::testing::advanceFrames(1);
        }
        FAIL() << "the road did not reach level " << level << "'s intro (at " << where() << ")";
    }

    void takeTheWheel(LayerDailySpinWheel* wheel) {
        const engine::RefPtr<LayerDailySpinWheel> keep(wheel);
        engine::testing::advanceSeconds(0.8);
        expectAWayOn(wheel, "the daily wheel");
        const int coins = player()->getCoins();
        press(wheel->getStopButton(), "the daily wheel's Stop");
        waitFor([wheel] { return wheel->isAtRest(); }, 30.0, "the wheel to rest");
        engine::testing::advanceSeconds(0.8);
        press(wheel->getClaimButton(), "the daily wheel's Claim");
        waitFor([wheel] { return wheel->getParent() == nullptr; }, 3.0, "the wheel to close");
        EXPECT_FALSE(LayerDailySpinWheel::isSpinDue()) << "today's spin is recorded";
        (void)coins;
    }

    // From the map (or the running level 1), level `level` played to a win
    // by touch, and the road on to the next level's intro.
    void winLevel(int level) {
        if (level != 1 && level != 2) pressIntroPlay(level);
        if (HasFatalFailure()) return;
        waitFor([level] { return runningGame() != nullptr && runningGame()->getLevel() == level; }, 10.0,
                "level " + std::to_string(level));
        SceneGame* game = runningGame();
        for (int play = 0; play < 6; ++play) {
            playTheBoard(game);
            if (HasFatalFailure()) return;
            if (level == 1) return;  // level 2 goes on in the same scene
            if (game->levelWon) break;
            takeTheLostScreenToARetry(game, level);
            if (HasFatalFailure()) return;
            game = runningGame();
        }
        ASSERT_TRUE(game->levelWon) << "level " << level << " was not won";
        takeTheWonScreen(game);
        if (HasFatalFailure()) return;
        followTheRoadTo(level + 1);
    }

    // The lost screen closed, the lose tip closed, the intro's Retry.
    void takeTheLostScreenToARetry(SceneGame* game, int level) {
        LayerLoseOutro* lost = nullptr;
        waitFor([&] { return (lost = engine::testing::findByType<LayerLoseOutro>(game)) != nullptr; }, 5.0,
                "the lost screen");
        engine::testing::advanceSeconds(1.0);
        expectAWayOn(lost, "the lost screen");
        press(lost->getFrame()->getCloseButton(), "the lost screen's close");
        engine::testing::advanceSeconds(1.0);
        if (auto* tip = engine::testing::findByType<LayerLevelLoseTip>()) {
            expectAWayOn(tip, "the lose tip");
            press(tip->getCloseButton(), "the lose tip's close");
        }
        pressIntroPlay(level);
    }

    // ---- the map's screens --------------------------------------------

    static engine::ui::Button* closeButtonOf(engine::Node* popup) {
        return static_cast<engine::ui::Button*>(engine::testing::findFirst(
            [](engine::Node* n) {
                auto* b = dynamic_cast<engine::ui::Button*>(n);
                return b != nullptr && b->getNormalTextureName() == "button_close.png";
            },
            popup));
    }
    SceneMap* mapShown() {
        SceneMap* map = nullptr;
        waitFor([&] { return (map = dynamic_cast<SceneMap*>(running())) != nullptr && map->isRunning(); }, 5.0,
                "the map");
        return map;
    }
    // The map's quiet: no pop-up over it, no sequence running.
    void waitForAQuietMap() {
        waitFor([] {
            auto* map = dynamic_cast<SceneMap*>(running());
            return map != nullptr && !map->isBusy() && map->getChildByTag(SceneMap::kPopupTag) == nullptr;
        }, 10.0, "a quiet map");
        engine::testing::advanceSeconds(0.5);
    }
    // The pop-up the last press opened (the running scene's child of that
    // tag), once it has slid in and offers a way on or back; null when none
    // came.
    engine::Node* awaitPopUp(int tag, const std::string& what) {
        engine::Node* popup = nullptr;
        waitFor([&] { return (popup = running()->getChildByTag(tag)) != nullptr; }, 2.0, what);
        if (popup == nullptr) return nullptr;
        engine::testing::advanceSeconds(0.8);
        expectAWayOn(popup, what);
        return popup;
    }
    // A pop-up the map button opens (tag 1 over the map), looked at, then
    // closed by the close button of its frame.
    void openAndCloseFromTheMap(engine::Node* button, const std::string& what) {
        waitForAQuietMap();
        if (HasFatalFailure()) return;
        press(button, "the map's " + what + " button");
        engine::Node* popup = awaitPopUp(SceneMap::kPopupTag, "the " + what + " pop-up");
        if (popup == nullptr) return;
        const engine::RefPtr<engine::Node> keep(popup);
        engine::Node* close = closeButtonOf(popup);
        if (close == nullptr) close = engine::testing::findByName("close", popup);
        press(close, "the " + what + " pop-up's close");
        waitFor([popup] { return popup->getParent() == nullptr; }, 2.0, "the " + what + " pop-up to close");
    }

    // The intro that the road opened: closed by its frame's close, back to
    // the map.
    void closeTheIntro() {
        LayerIntro* intro = GameIntroOutroUIUtils::getLayerIntro();
        ASSERT_NE(intro, nullptr) << "no intro open";
        const engine::RefPtr<LayerIntro> keep(intro);
        engine::testing::advanceSeconds(0.8);
        press(intro->getFrame()->getCloseButton(), "the intro's close");
        waitFor([intro] { return intro->getParent() == nullptr; }, 2.0, "the intro to close");
    }

    // The book from the map's book button; the page's pattern opened in the
    // viewer and closed; the book's back to the map.
    void visitTheSketchbook() {
        waitForAQuietMap();
        if (HasFatalFailure()) return;
        SceneMap* map = mapShown();
        press(map->getHudLayer()->getChildByTag(18), "the map's book button");
        SceneSketchbook* book = nullptr;
        waitFor([&] { return (book = dynamic_cast<SceneSketchbook*>(running())) != nullptr && bookOpen(book); }, 10.0,
                "the sketchbook");
        if (HasFatalFailure()) return;
        expectAWayOn(book, "the sketchbook");
        press(book->getPageLayer()->getFrame(), "the sketchbook's pattern");
        engine::Node* viewer = awaitPopUp(SceneSketchbook::kViewerTag, "the pattern viewer");
        if (viewer == nullptr) return;
        press(static_cast<LayerSwirletFocused*>(viewer)->getBackButton(), "the pattern viewer's back");
        waitFor([] { return running()->getChildByTag(SceneSketchbook::kViewerTag) == nullptr; }, 2.0,
                "the viewer to close");
        engine::testing::advanceSeconds(0.5);
        press(book->getBackButton(), "the sketchbook's back");
        mapShown();
    }

    // A level started from its node and played badly until it is lost; the
    // lost screen's "+5 Moves" bought, the level played on to its end, and
    // the lost screen closed to the intro's Retry, closed too.
    void loseALevelAndBuyMoves(int level) {
        waitForAQuietMap();
        if (HasFatalFailure()) return;
        SceneMap* map = mapShown();
        press(map->getNode(level), "level " + std::to_string(level) + "'s node");
        pressIntroPlay(level);
        if (HasFatalFailure()) return;
        SceneGame* game = runningGame();
        playTheBoard(game, true);
        if (HasFatalFailure()) return;
        ASSERT_FALSE(game->levelWon) << "level " << level << " was won though played badly";
        LayerLoseOutro* lost = nullptr;
        waitFor([&] { return (lost = engine::testing::findByType<LayerLoseOutro>(game)) != nullptr; }, 5.0,
                "the lost screen");
        if (HasFatalFailure()) return;
        engine::testing::advanceSeconds(1.0);
        expectAWayOn(lost, "the lost screen");
        const int coins = player()->getCoins();
        press(lost->getMovesButton(), "the lost screen's +5 Moves");
        LayerPurchaseMove* offer = nullptr;
        waitFor([&] { return (offer = engine::testing::findByType<LayerPurchaseMove>()) != nullptr; }, 3.0,
                "the buy-moves offer");
        if (HasFatalFailure()) return;
        engine::testing::advanceSeconds(0.8);
        expectAWayOn(offer, "the buy-moves offer");
        ASSERT_GE(coins, offer->getPrice()) << "the walk's player cannot pay for moves";
        press(buttonLabelled(offer, "Buy", true), "the buy-moves offer's Buy");
        waitFor([game] { return game->getGameState()->GetMovesLeft() == 5 && !game->isLevelOver(); }, 3.0,
                "five more moves");
        EXPECT_EQ(player()->getCoins(), coins - offer->getPrice());
        // The board's kept moves (the hint's) are the board's moves now.
        const std::vector<Move> kept = game->getGrid()->legalMoves;
        const std::vector<Move> fresh = game->getGrid()->getMovesAvailable();
        ASSERT_EQ(kept.size(), fresh.size()) << "the hint's moves predate the bought moves";
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_TRUE(kept[i].fromCell == fresh[i].fromCell && kept[i].toCell == fresh[i].toCell) << "move " << i;
        playTheBoard(game, true);
        if (HasFatalFailure()) return;
        if (!game->levelWon) takeTheLostScreenToARetry(game, level);
        else takeTheWonScreen(game);
    }

    // The running level left through its settings' "Quit Level" and the
    // quit dialog's "Quit", back to the map.
    void quitTheLevelFromItsSettings() {
        SceneGame* game = nullptr;
        waitFor([&] { return (game = dynamic_cast<SceneGame*>(running())) != nullptr && game->isRunning(); }, 5.0,
                "the level");
        if (HasFatalFailure()) return;
        for (int i = 0; i < 300 && !(game->settingsEnabled && !CoreLibrary::isBackButtonDisabled); ++i)
            if (!followTutorial(game)) engine::testing::advanceSeconds(0.1);
        ASSERT_TRUE(game->settingsEnabled) << "the level's settings never became available";
        engine::Node* settings = engine::testing::findFirst(
            [](engine::Node* n) {
                auto* b = dynamic_cast<engine::ui::Button*>(n);
                return b != nullptr && b->getNormalTextureName() == "button_setting.png";
            },
            game);
        press(settings, "the level's settings button");
        engine::testing::advanceSeconds(0.8);
        press(buttonLabelled(running(), "   Quit Level  "), "the settings' Quit Level");
        engine::testing::advanceSeconds(1.2);
        press(buttonLabelled(running(), "  Quit  "), "the quit dialog's Quit");
        if (HasFatalFailure()) return;
        // The maker's assignments have come by now: the map offers coins.
        ASSERT_TRUE(engine::testing::pumpUntil(
            [] { return QXPManager::getInstance()->getExperimentVariableBool("IAP_AND_ECONOMY_FIXED"); }, 20.0))
            << "the coin packs were never switched on";
        SceneMap* map = mapShown();
        if (HasFatalFailure()) return;
        waitForAQuietMap();
        buyCoinsFromTheMap(map);
    }

    // The map's coins "+", the coin store's first pack bought through the
    // store and the maker's screening, its result's Continue.
    void buyCoinsFromTheMap(SceneMap* map) {
        engine::Node* plus = engine::testing::findFirst(
            [](engine::Node* n) {
                auto* b = dynamic_cast<engine::ui::Button*>(n);
                return b != nullptr && b->getActionTag() == 12;
            },
            map->getHudLayer());
        const int coins = player()->getCoins();
        press(plus, "the map's coins +");
        engine::Node* store = awaitPopUp(SceneMap::kPopupTag, "the coin store");
        if (store == nullptr) return;
        press(buttonLabelled(store, CoinEconomy::currency_symbol + CoinEconomy::PRICE_COIN_100),
              "the coin store's first pack");
        LayerPurchaseStatus* result = nullptr;
        ASSERT_TRUE(engine::testing::pumpUntil(
            [&] { return (result = engine::testing::findByType<LayerPurchaseStatus>()) != nullptr; }, 20.0))
            << "no purchase result";
        engine::testing::advanceSeconds(0.8);
        EXPECT_EQ(result->getStatus(), 1);
        EXPECT_EQ(player()->getCoins(), coins + 100);
        expectAWayOn(result, "the purchase result");
        press(buttonLabelled(result, "Continue"), "the purchase result's Continue");
        waitForAQuietMap();
    }

    velmora_test::LocalMakerServices services;
    std::vector<std::string> log;
    int refusedSwaps = 0;
};

TEST_F(WalkthroughTest, ANewPlayerPlaysTheRoadByTouch) {
    bootToTheMap();
    if (HasFatalFailure()) return;

    readTheStory();
    if (HasFatalFailure()) return;
    // Level 1 starts by itself; level 2 follows it in the same scene.
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        winLevel(level);
        if (HasFatalFailure()) break;
        EXPECT_GE(player()->getCurrentLevel(), level + 1);
    }
    if (!HasFatalFailure()) {
        // Level 13's intro is open: back to the map, and the map's screens.
        closeTheIntro();
        SceneMap* map = mapShown();
        if (map != nullptr && !HasFatalFailure()) {
            openAndCloseFromTheMap(map->getSettingsButton(), "settings");
            openAndCloseFromTheMap(map->getHudLayer()->getChildByTag(11), "messages");
            if (engine::Node* pack = map->getHudLayer()->getChildByTag(19))
                openAndCloseFromTheMap(pack, "starter pack");
        }
        if (!HasFatalFailure()) visitTheSketchbook();
        if (!HasFatalFailure()) loseALevelAndBuyMoves(13);
        if (!HasFatalFailure()) quitTheLevelFromItsSettings();
    }
    for (const std::string& line : log) std::printf("walk: %s\n", line.c_str());
}

}  // namespace
