/*
 * Plays the map's response to a finished level: it recolours a completed map piece, flies the
 * pointer to the new node, and may open the sketchbook, a starter pack offer or the next level's
 * intro. moveLevel makes the choices up front by filling actionList_ with steps and waits, then
 * runList plays that list as one sequence. Steps run only once the list is complete, so they read
 * the final values of shared state such as pointerMove_ and mapMovement. CoreLibrary's static
 * fields outlive a scene and carry progress to the next map, while replaced_ silences the
 * remaining steps after a scene change.
 */
#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ShaderProgram.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/SoundManager.h"
#include "game/model/Level.h"
#include "game/model/MapInfo.h"
#include "game/model/Player.h"
#include "game/scenes/SceneMap.h"
#include "game/layers/LayerDailySpinWheel.h"
#include "game/scenes/SceneSketchbook.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "services/AdjustUtils.h"
#include "services/QXPManager.h"

namespace {

// Number of steps in each colouring loop and the divisor that turns a step number into a fraction.
// The loops share one counter that wraps at this value, so a loop that queued any other number of
// steps would put the following ones out of phase.
constexpr int kLoopSteps = 400;
constexpr float kGrey = 13.5f;
const char* const kStarterPack = "holi_starter_pack";

// In these uniforms a size of 1 is fully grey and 0 fully coloured, while the gap sets the width
// of the blend between them. A null state is ignored, so callers can pass on a lookup result
// without testing it.
void setGrey(engine::ShaderProgram* state, float size, float gap) {
    if (state == nullptr) return;
    state->setUniformFloat("percGray", kGrey);
    state->setUniformFloat("percSize", size);
    state->setUniformFloat("blendGap", gap);
}

}  // namespace

// ---- the step list -------------------------------------------------------

void SceneMap::addStep(const std::function<void()>& step) {
    // Once the sequence has replaced this map, what is left of it stays undone.
    actionList_.push_back(engine::CallFunc::create([this, step]() {
        // Tested when the step runs, not when it is queued, because a step earlier in the same
        // list may be the one that replaces the scene.
        if (!replaced_) step();
    }));
}

void SceneMap::addWait(float seconds) { actionList_.push_back(engine::DelayTime::create(seconds)); }

void SceneMap::runList() {
    // An empty list means nothing was queued to release the map, so one step is added that clears
    // busy_ and gives the sequence something to run.
    if (actionList_.empty()) addStep([this]() { busy_ = false; });
    runAction(Utilities::makeSequence(&actionList_));
}

// Fades the HUD children one by one instead of the layer, which lets stepBookIn bring back the
// book alone. It also records that the banner has to return, and stepRestore acts on that mark.
void SceneMap::stepHide() {
    for (engine::Node* child : hudLayer_->getChildren()) child->runAction(engine::FadeOut::create(0.5f));
    if (pulse_ != nullptr) pulse_->runAction(engine::FadeOut::create(0.5f));
    bannerToRestore_ = true;
    busy_ = true;
    hideBannerAd();
}

// Undoes stepHide and also fades in the pointer and node menu. The pulse is left out because
// pulseRing sets its opacity itself. The banner comes back only if stepHide marked it, so a call
// without a preceding hide leaves the banner alone.
void SceneMap::stepRestore() {
    for (engine::Node* child : hudLayer_->getChildren()) child->runAction(engine::FadeIn::create(0.5f));
    if (pointer_ != nullptr) pointer_->runAction(engine::FadeIn::create(0.5f));
    if (nodeMenu_ != nullptr) nodeMenu_->runAction(engine::FadeIn::create(0.5f));
    if (bannerToRestore_) {
        showBannerAd();
        bannerToRestore_ = false;
    }
    busy_ = false;
}

// Expects stepHide to have run first: it shows just the book button again, keeps the map busy and
// leaves bannerToRestore_ untouched, so a later stepRestore still brings the banner back.
void SceneMap::stepBookIn() {
    if (engine::Node* book = hudLayer_->getChildByTag(18)) book->runAction(engine::FadeIn::create(0.5f));
    busy_ = true;
    hideBannerAd();
}

void SceneMap::stepAdvance(int level) {
    // Moves on only when the new level lies beyond the last node of this map, a move is pending
    // (mapMovement 1) and the level is untried. A map that moveLevel has switched to mapMovement 3
    // stops here, which prevents a second replacement.
    if (level <= lastNode_ || CoreLibrary::mapMovement != 1 || player_->getLevelTries(level) != 0) return;
    // Both start indexes are set before create so that the new map can be built from them.
    // levelStartIndex becomes the finished level, and moveLevel and scrollAndGray compare against
    // it to recognise a map that was just moved to.
    CoreLibrary::mapStartIndex = windowEnd_ - 2;
    CoreLibrary::levelStartIndex = level - 1;
    SceneMap* next = SceneMap::create();
    if (next == nullptr) return;
    // The new map lowers the level by one, counting on this map's next-level
    // step to raise it again; that step no longer runs here, its raise does.
    ++CoreLibrary::currentLevel;
    replaceWith(next, true);
}

void SceneMap::stepStreak() {
    engine::Node* book = hudLayer_->getChildByTag(18);
    if (book == nullptr || scrollView_ == nullptr) return;
    engine::Vec2 start =
        scrollView_->getInnerContainer()->convertToWorldSpace(getLevelPos(CoreLibrary::currentLevel) + engine::Vec2(50, 0));
    // Only the horizontal position follows the level node; the height is fixed, so the streak
    // starts at the same height wherever the map is scrolled.
    start.y = 900;
    const engine::Vec2 end = book->getParent()->convertToWorldSpace(book->getPosition());
    engine::MotionStreak* streak = engine::MotionStreak::create(0.35f, 5, 70, engine::Color3B::WHITE,
                                                                "streaks/makeThePathFinal/path_streak.png");
    streak->setRotation(0);
    streak->setScale(1);
    streak->setPosition(start);
    streak->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    streak->setGlobalZOrder(200);
    streak->setFastMode(false);
    streak->setCascadeColorEnabled(true);
    addChild(streak, 1000);
    engine::BezierConfig path;
    // Start and end are world coordinates used directly as positions in this scene, which agree as
    // long as the scene itself is not shifted or scaled. The control points bend the path so that
    // it arrives at the book from below.
    path.endPosition = end;
    path.controlPoint_1 = engine::Vec2(start.x + 50, end.y);
    path.controlPoint_2 = engine::Vec2(start.x, end.y - 50);
    // Scrolling is locked for the 0.75 second flight, because the start point was computed from
    // the current scroll position and would no longer match the node if the map moved.
    streak->runAction(engine::Sequence::create(engine::CallFunc::create([this]() { enableMapScroll(false); }),
                                               engine::BezierTo::create(0.75f, path),
                                               engine::CallFunc::create([this]() { enableMapScroll(true); }),
                                               nullptr));
}

// ---- the sequence --------------------------------------------------------

void SceneMap::moveLevel() {
    const int level = player_->getCurrentLevel();
    actionList_.clear();
    // Fresh means the level just played is the one before the player's current level, which is
    // still untried: currentLevel 20 with player level 21 and no tries, for instance.
    // callNextLevelIntro raises currentLevel to 21, so the same win is not played out twice.
    const bool fresh = (CoreLibrary::currentLevel == level - 1 && player_->getLevelTries(level) == 0) ||
                       CoreLibrary::firstPaintLastLevel;
    if (!fresh) {
        // Nothing is queued on this path: the HUD and pointer are set at once, and runList later
        // receives an empty list.
        stepRestore();
        moveLevelPointer(true);
    } else {
        if (level > lastNode_) CoreLibrary::mapMovement = 1;
        pointerMove_ = false;
        // With the flag set, the finished piece was already coloured before the sketchbook opened.
        // If that piece ends at level 20, passing 20 greys from that piece on, ready for
        // colouring, while passing 21 leaves it coloured and starts at the next one.
        scrollAndGray(CoreLibrary::openBookAndIncentivize ? CoreLibrary::currentLevel + 1 : CoreLibrary::currentLevel);
        addStep([this]() { stepHide(); });

        int piece = 0;
        for (const MapInfo& info : CoreLibrary::mapInfoArray) {
            // A piece is complete when the finished level is its last one. On the first painting
            // of the last level, the player's current level itself closes the piece. A piece value
            // of 0 afterwards means no piece was completed.
            if (info.lvl_end == level - 1 || (info.lvl_end == level && CoreLibrary::firstPaintLastLevel)) {
                piece = info.map_index;
                break;
            }
        }
        // Cleared only after scrollAndGray and the search above have read it. Later scrollAndGray
        // calls from queued steps then see false and keep the last piece coloured once it has a
        // score.
        CoreLibrary::firstPaintLastLevel = false;

        // Queues the pointer flight, the HUD's return and the possible move to a new map, in that
        // order. The 3.8 second wait used by the callers outlasts the flight, which hands over to
        // the bounce after 2.2 seconds.
        auto flyAndAdvance = [this, level](float wait) {
            addStep([]() { CoreLibrary::isBackButtonDisabled = true; });
            addStep([this]() { moveLevelPointer(true); });
            if (wait > 0) addWait(wait);
            addStep([this]() { stepRestore(); });
            addStep([this, level]() { stepAdvance(level); });
        };
        if (piece != 0) {
            addWait(2.f);
            // True on the map that stepAdvance just created. The piece was coloured on the
            // previous map, so only the pointer flies here. With player level 21, currentLevel
            // drops from 20 to 19, the raise in stepAdvance restores 20, and callNextLevelIntro
            // makes it 21. Setting mapMovement to 3 keeps stepAdvance from moving again.
            if (level - 1 == CoreLibrary::levelStartIndex && CoreLibrary::mapMovement == 1) {
                --CoreLibrary::currentLevel;
                CoreLibrary::mapMovement = 3;
                flyAndAdvance(0.f);
            } else if (!CoreLibrary::openBookAndIncentivize) {
                // Stays set while the sketchbook is open. currentLevel is not raised on that path,
                // so the next moveLevel is fresh again and uses this flag to skip the colouring
                // and the book.
                CoreLibrary::openBookAndIncentivize = true;
                colorUpTheMap(piece);
                addWait(1.f);
                if (isMasterLevel(CoreLibrary::currentLevel)) {
                    addStep([this]() { stepBookIn(); });
                    addWait(0.5f);
                    addStep([this]() { stepStreak(); });
                    // Leaves the 0.75 second streak time to reach the book before the sketchbook
                    // animation starts.
                    addWait(1.3f);
                    addStep([this]() {
                        count("book_progression", "swirlet_book_autopop", std::to_string(player_->getCurrentLevel()));
                        showSketchbook(false);
                    });
                    runList();
                    return;
                }
                CoreLibrary::openBookAndIncentivize = false;
                flyAndAdvance(3.8f);
            } else {
                CoreLibrary::openBookAndIncentivize = false;
                flyAndAdvance(3.8f);
            }
        } else {
            const int played = CoreLibrary::currentLevel;
            if (played > 0 && levelObjective(played) == 5) {
                if (!CoreLibrary::openBookAndIncentivize) {
                    addStep([this]() { stepBookIn(); });
                    addStep([this]() { stepStreak(); });
                }
                // The intro form of the book opens by itself after level 5 only. The flag is set
                // before leaving, so on return the book and streak are skipped and the flag is
                // cleared below.
                if (played == 5 && !CoreLibrary::openBookAndIncentivize) {
                    CoreLibrary::openBookAndIncentivize = true;
                    addWait(1.95f);
                    addStep([this]() {
                        count("book_progression", "swirlet_book_autopop", std::to_string(player_->getCurrentLevel()));
                        showSketchbook(true);
                    });
                    runList();
                    return;
                }
                CoreLibrary::openBookAndIncentivize = false;
            }
            addWait(1.f);
            addStep([this]() { moveLevelPointer(true); });
            addWait(3.8f);
            addStep([this]() { stepRestore(); });
        }

        // The offer needs level 12 or higher, no earlier purchase, no showing in this session, and
        // an even session count up to 7, so sessions 2, 4 and 6 qualify but 8 does not.
        if (QXPManager::getInstance()->getExperimentVariableBool("STARTER_PACK") &&
            CoreLibrary::bundlePacksShownInCurrSession.count(kStarterPack) == 0 && level >= 12 &&
            !player_->hasPurchasedBundlePack(kStarterPack) && player_->getSessionCount() % 2 == 0 &&
            player_->getSessionCount() <= 7) {
            addWait(2.25f);
            addStep([this]() { showStarterPack(); });
            runList();
            // Marks the pack as shown for this session; the test above looks only at whether the
            // key exists, not at the stored seconds. Returning here leaves out the next level's
            // intro and keeps pointerMove_ false, so the pointer is placed without a flight.
            CoreLibrary::bundlePacksShownInCurrSession[kStarterPack] =
                static_cast<long>(engine::Clock::monotonicMillis() / 1000);
            return;
        }
        CoreLibrary::openBookAndIncentivize = false;
        if (level != 1 && CoreLibrary::currentLevel != CoreLibrary::maxLevels) {
            // Set after the pointer step was queued but before the list runs, so that step sees
            // true and flies the pointer instead of placing it directly.
            pointerMove_ = true;
            addStep([this]() { callNextLevelIntro(); });
            addStep([]() { CoreLibrary::isBackButtonDisabled = false; });
        }
    }
    // A player at level 1 with no tries on level 0 gets no sequence; whatever was queued above is
    // left unplayed.
    if (level == 1 && player_->getLevelTries(0) == 0) return;
    runList();
}

void SceneMap::scrollAndGray(int level) {
    // Stays at 100 when no piece contains the level, so pieces with a lower index are not greyed.
    // Taking the first match relies on the array being sorted by rising level.
    int first = 100;
    for (const MapInfo& info : CoreLibrary::mapInfoArray) {
        if (level <= info.lvl_end) {
            first = info.map_index;
            break;
        }
    }
    // Either condition shifts the grey boundary up one piece: a last level that already has a
    // score keeps its piece coloured, and so does the finished level on a map that was just moved
    // to.
    if (level == CoreLibrary::maxLevels && player_->getHighScore(level) > 0 && !CoreLibrary::firstPaintLastLevel)
        ++first;
    if (level == CoreLibrary::levelStartIndex && CoreLibrary::mapMovement == 1) ++first;
    bool firstGrey = true;
    for (MapInfo& info : CoreLibrary::mapInfoArray) {
        if (info.map_index < first) continue;
        // The subtraction turns a map index into a zero-based slot in the current map window. Only
        // the lowest grey piece gets a soft 0.2 edge, since it borders the coloured part; the ones
        // above it get none.
        setGrey(getBackgroundState(info.map_index - CoreLibrary::mapStartIndex - 1), 1.f, firstGrey ? 0.2f : 0.f);
        firstGrey = false;
        for (MapImg& image : info.child_images) setGrey(image.shaderState, 1.f, 0.f);
        for (MapAnim& anim : info.child_anims) setGrey(anim.shaderState, 1.f, 0.f);
    }
    centreOn(getLevelPos(player_->getCurrentLevel()).y);
}

float SceneMap::colourSizeFor(int shaderOffset, int step, int pieceHeight, int itemHeight) {
    // A picture as tall as its piece has no band left to sweep: fully coloured.
    const double span = static_cast<double>(pieceHeight) - itemHeight;
    if (span <= 0) return 0.f;
    // Sweeps from grey towards coloured as the step grows, with shaderOffset starting an item
    // further along. For a piece 1000 high, an item 200 high and offset 0, step 200 gives 1 -
    // 500/800 = 0.375 and step 320 gives 0. Later steps go below zero, as the result is not
    // clamped.
    const double value = 1.0 - ((shaderOffset + step) / static_cast<double>(kLoopSteps) * pieceHeight) / span;
    return std::isfinite(value) ? static_cast<float>(value) : 0.f;
}

void SceneMap::colorUpTheMap(int mapIndex) {
    // The array size serves as the not-found value, in which case nothing is queued. The steps
    // below keep this index rather than a reference and look the record up again when they run.
    size_t index = CoreLibrary::mapInfoArray.size();
    for (size_t i = 0; i < CoreLibrary::mapInfoArray.size(); ++i) {
        if (CoreLibrary::mapInfoArray[i].map_index == mapIndex) {
            index = i;
            break;
        }
    }
    if (index == CoreLibrary::mapInfoArray.size()) return;
    const MapInfo& record = CoreLibrary::mapInfoArray[index];
    const float yTop = getLevelPos(record.lvl_end).y;
    // Integer division picks the middle level: a piece from 11 to 20 uses level 15. A piece with a
    // single level has yMid equal to yTop, and the first camera pan is then skipped.
    const float yMid = getLevelPos(record.lvl_start + (record.lvl_end - record.lvl_start) / 2).y;
    const float yCur = getLevelPos(player_->getCurrentLevel()).y;
    const int height = record.height;
    const int slot = mapIndex - CoreLibrary::mapStartIndex - 1;
    // A slot outside the current window falls back to a bottom of 0 instead of reading past the
    // vector.
    const int bottom = slot >= 0 && slot < static_cast<int>(pieceBottoms_.size()) ? pieceBottoms_[static_cast<size_t>(slot)] : 0;

    colourGlow_ = engine::Sprite::create("map/FX/Map_Color_shimmer/MapColorFillGlow.png");
    colourGlow_->setVisible(false);
    colourGlow_->setPositionX(500);
    colourGlow_->setScaleX(1.3f);
    colourGlow_->setPositionY(0);
    // The shimmer and the mascot are children of the glow, so moving, hiding or removing it
    // affects them as well.
    scrollView_->addChild(colourGlow_, 500);
    engine::ParticleSystem* shimmer = engine::ParticleSystem::create("map/FX/Map_Color_shimmer/FX_MapColorShimmer.plist");
    shimmer->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
    shimmer->setPosition(engine::Vec2(540, 70));
    colourGlow_->addChild(shimmer, 14);
    auto* mascot = engine::SkeletonAnimation::createWithJsonFile("Animations/Mirel_Clapping/Mirel_Clapping.json",
                                                                 "Animations/Mirel_Clapping/Mirel_Clapping.atlas", 1.f);
    mascot->setScaleX(1.7f);
    mascot->setScaleY(2.21f);
    colourGlow_->addChild(mascot, 510);
    mascot->setPositionNormalized(engine::Vec2(1.35f, 1.5f));
    mascot->setName("mascot");
    // Kept by the steps: the glow that holds it leaves the map before the last one.
    engine::RefPtr<engine::SkeletonAnimation> kept(mascot);

    stepCounter_ = 0;
    // Each loop step counts 1 to 400 and starts over after the 400th.
    auto next = [this]() {
        stepCounter_ += 1;
        const int n = static_cast<int>(stepCounter_);
        if (n >= kLoopSteps) stepCounter_ = 0;
        return n;
    };
    if (yMid != yTop) {
        addWait(0.f);
        for (int i = 0; i < kLoopSteps; ++i) {
            addWait(0.0025f);
            addStep([this, next, yTop, yMid]() {
                const int n = next();
                // Pans from the top of the piece to its middle: step 200 is halfway and step 400
                // lands exactly on yMid, where the next loop takes over.
                centreOn(yTop + n * (yMid - yTop) / kLoopSteps);
            });
        }
    }
    addStep([]() {
        SoundManager::pauseBackgroundMusic();
        SoundManager::playEffects(EFFECT_MAP_COLORING);
    });
    addWait(0.25f);
    addStep([kept]() { kept->setAnimation(1, "animation1", false); });
    addWait(0.25f);
    for (int i = 0; i < kLoopSteps; ++i) {
        addWait(0.01f);
        addStep([this, next, index, height, bottom, yMid, yCur, kept]() {
            const int n = next();
            MapInfo& piece = CoreLibrary::mapInfoArray[index];
            setGrey(getBackgroundState(piece.map_index - CoreLibrary::mapStartIndex - 1),
                    1.f - static_cast<float>(n) / kLoopSteps, 0.2f);
            if (n == 100) kept->setAnimation(1, "animation2", true);
            const double reach = static_cast<double>(n) / kLoopSteps;
            auto colour = [&](auto& item) {
                if (item.shaderState == nullptr || height <= 0) return;
                // An item stays grey until the sweep passes its lower position. At posY 500 in a
                // piece 1000 high it is still skipped at step 200 and starts at step 201.
                if (static_cast<double>(item.posY) / height >= reach) return;
                item.shaderState->setUniformFloat("percSize", colourSizeFor(item.shaderOffset, n, height, item.height));
                item.shaderState->setUniformFloat("blendGap", 0.2f);
            };
            for (MapImg& image : piece.child_images) colour(image);
            for (MapAnim& anim : piece.child_anims) colour(anim);
            colourGlow_->setPositionY(bottom + 60 + height * static_cast<float>(reach));
            colourGlow_->setVisible(true);
            // The camera rests on the middle for the first half, then glides to the player's
            // level: step 300 is halfway and step 400 arrives.
            if (n > 200) centreOn(yMid + (n - 200) * (yCur - yMid) / 200);
            if (n == kLoopSteps) {
                colourGlow_->runAction(engine::FadeOut::create(0.5f));
                colourGlow_->runAction(engine::Sequence::create(engine::DelayTime::create(2.f),
                                                                engine::RemoveSelf::create(), nullptr));
            }
        });
    }
    const size_t nextIndex = index + 1;
    for (int i = 0; i < kLoopSteps; ++i) {
        addWait(0.0002f);
        addStep([this, next, nextIndex]() {
            const int n = next();
            if (nextIndex >= CoreLibrary::mapInfoArray.size()) return;
            const MapInfo& piece = CoreLibrary::mapInfoArray[nextIndex];
            // Widens the blend edge of the next piece from 0 to 0.2, as it is now the lowest grey
            // one. It ends on the values scrollAndGray sets for that piece, so the later call
            // causes no visible jump.
            setGrey(getBackgroundState(piece.map_index - CoreLibrary::mapStartIndex - 1), 1.f,
                    0.2f * static_cast<float>(n) / kLoopSteps);
        });
    }
    addStep([this]() {
        // A success count of exactly 1 limits the report to the first win of level 6.
        if (CoreLibrary::currentLevel == 6 && player_->getLevelSuccessCount(6) == 1)
            AdjustUtils::getInstance()->trackFtueComplete();
    });
    addWait(0.65f);
    addStep([kept]() { kept->setAnimation(1, "animation3", false); });
    addWait(1.35f);
    addStep([]() { SoundManager::resumeBackgroundMusic(); });
}

// ---- the pointer ---------------------------------------------------------

void SceneMap::moveLevelPointer(bool scrollAndGrayFirst) {
    const int level = player_->getCurrentLevel();
    if (scrollAndGrayFirst) scrollAndGray(level);
    const engine::Vec2 target = getLevelPos(level, pointer_) + pointerOffsetFor(level);
    // Places the pointer at its goal first; the flight branch moves it back to the previous node.
    // The offset lookup there is clamped to level 1, so level 1 does not ask for the offset of
    // level 0.
    pointer_->setPosition(target);
    pulse_->setOpacity(0);
    if (pointerMove_) {
        busy_ = true;
        pointer_->setPosition(getLevelPos(level - 1, pointer_) + pointerOffsetFor(std::max(level - 1, 1)));
        pointer_->stopActionByTag(kPointerBounceTag);
        engine::Action* flight = engine::Sequence::create(
            engine::CallFunc::create([this]() { enableMapScroll(false); }), engine::DelayTime::create(0.5f),
            engine::CallFunc::create([this, level]() { nodeOpening(level); }), engine::DelayTime::create(0.75f),
            engine::MoveTo::create(0.9f, target), engine::CallFunc::create([this]() { enableMapScroll(true); }),
            nullptr);
        flight->setTag(kPointerBounceTag);
        pointer_->runAction(flight);
        pointer_->runAction(engine::Sequence::create(
            engine::DelayTime::create(2.2f),
            engine::CallFunc::create([this, target, level]() { startBounce(target, level); }), nullptr));
    } else {
        startBounce(target, level);
    }
    EnableCTAButtons();
    // The flight request is used up here, so the next call places the pointer directly unless
    // pointerMove_ is set again.
    pointerMove_ = false;
}

void SceneMap::startBounce(const engine::Vec2& target, int level) {
    pointer_->stopActionByTag(kPointerBounceTag);
    // One cycle lasts 1.2 seconds, 0.6 up by 30 and 0.6 back down, with the ring released at the
    // top.
    auto* loop = engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create([this]() { pulse_->setVisible(true); }),
        engine::EaseIn::create(engine::MoveTo::create(0.6f, target + engine::Vec2(0, 30)), 0.5f),
        engine::DelayTime::create(0.f),
        engine::CallFunc::create([this, target, level]() { pulseRing(target, level); }),
        engine::EaseOut::create(engine::MoveTo::create(0.6f, target), 0.5f), nullptr));
    loop->setTag(kPointerBounceTag);
    pointer_->runAction(loop);
}

void SceneMap::pulseRing(const engine::Vec2& target, int level) {
    const bool master = isMasterLevel(level);
    // Measured from the resting target rather than the moving pointer, so the ring stays on the
    // node during the bounce.
    pulse_->setPosition(engine::Vec2(target.x, target.y - (master ? 185 : 165)));
    // Opacity and scale are reset because the previous fade and growth left the ring invisible and
    // large. The fade takes 1 second, so it is over before the next cycle restarts the ring.
    pulse_->setOpacity(255);
    pulse_->setScale(0.1f);
    pulse_->runAction(engine::Spawn::create(engine::ScaleTo::create(1.2f, master ? 3.2f : 2.5f),
                                            engine::FadeOut::create(1.f), nullptr));
}

void SceneMap::nodeOpening(int level) {
    runAction(engine::Sequence::create(engine::CallFunc::create([this]() { pulse_->setVisible(false); }),
                                       engine::DelayTime::create(2.f),
                                       engine::CallFunc::create([this]() { pulse_->setVisible(true); }), nullptr));
    const engine::Vec2 at = getLevelPos(level) + engine::Vec2(50, 50);
    bool first = true;
    for (const char* file : {"map/FX/MapNodeFX/FX_MapNodeOpen.plist", "map/FX/MapNodeFX/FX_MapNodeStarExplsn.plist"}) {
        engine::ParticleSystem* system = engine::ParticleSystem::create(file);
        system->setPosition(at);
        scrollView_->addChild(system, pieceCount_ + 14);
        system->fillAtOnce();
        system->runAction(engine::Sequence::create(engine::DelayTime::create(2.f), engine::RemoveSelf::create(), nullptr));
        // Both effects start together, but the sound is played with the first one only.
        if (first) SoundManager::playEffects(EFFECT_LEVEL_NODE_OPENS);
        first = false;
    }
}

// ---- book, next level, feedback, daily wheel, bonus ----------------------

void SceneMap::showSketchbook(bool intro) {
    // Disabling the button keeps the book from being opened again during the 1.3 second animation.
    if (auto* book = dynamic_cast<engine::ui::Button*>(hudLayer_->getChildByTag(18))) book->setEnabled(false);
    auto* animation = engine::SkeletonAnimation::createWithJsonFile("Animations/SketchBook_updated/SketchBook.json",
                                                                    "Animations/SketchBook_updated/SketchBook.atlas", 1.f);
    animation->setAnimation(1, "SketchBook8", false);
    animation->setTimeScale(1.f);
    animation->setScale(1.f);
    addChild(animation, 10000);
    animation->setPositionNormalized(engine::Vec2(0.5f, 0.f));
    runAction(engine::Sequence::create(engine::DelayTime::create(1.3f), engine::CallFunc::create([this, intro]() {
                                           // This action does not go through addStep, so it needs
                                           // its own test for a scene change during the delay.
                                           if (replaced_) return;
                                           SceneSketchbook* book = SceneSketchbook::create(intro);
                                           book->init();
                                           hideBannerAd();
                                           Constants::_previousScene = this;
                                           Constants::_currentScene = book;
                                           replaced_ = true;
                                           engine::Director::getInstance()->replaceScene(
                                               engine::TransitionFade::create(1.f, book));
                                       }),
                                       nullptr));
}

void SceneMap::callNextLevelIntro() {
    enableMapScroll(true);
    busy_ = false;
    CoreLibrary::currentLevel += 1;
    GameIntroOutroUIUtils::startNewGame(CoreLibrary::currentLevel, false, false);
}

void SceneMap::removeFeedback() {
    // Asks for a flight instead of a direct placement. The 4.2 second wait that follows covers the
    // 2.2 seconds until the bounce begins.
    pointerMove_ = true;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::CallFunc::create([this]() { moveLevelPointer(true); }),
        engine::DelayTime::create(4.2f), engine::CallFunc::create([this]() {
            hudLayer_->runAction(engine::FadeIn::create(0.5f));
            pointer_->runAction(engine::FadeIn::create(0.5f));
            nodeMenu_->runAction(engine::FadeIn::create(0.5f));
        }),
        engine::CallFunc::create([this]() { callNextLevelIntro(); }), nullptr));
}

void SceneMap::applyMasterPatternBonus() {
    const int finished = Utilities::currentMasterSwirletMapId();
    // Pays once the finished map is at least two past the last rewarded one: with 2 stored, 3 pays
    // nothing, while 4 pays 1000 coins and stores 3. A bigger gap still pays a single 1000, and
    // calling again for the same map pays nothing.
    if (finished - player_->getLastIncentivizedMap() > 1) {
        player_->addCoins(1000, false);
        player_->setLastIncentivizedMap(finished - 1);
        forceUpdateCoins();
    }
}

void SceneMap::dailyWheelOrChest() {
    engine::Scene* previous = Constants::_previousScene;
    const bool fromGameOrMap = previous != nullptr && (previous->getTag() == 2 || previous->getTag() == 1);
    // The wheel needs exactly one win of level 10, no try of level 11 and a previous scene not
    // tagged 1 or 2. It takes precedence over the chest; chestRewardMark is not changed here, so
    // the chest stays pending for a later call.
    if (player_->getLevelSuccessCount(10) == 1 && player_->getLevelTries(11) == 0 && !fromGameOrMap &&
        LayerDailySpinWheel::isSpinDue()) {
        runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::CallFunc::create([this]() {
                                               busy_ = true;
                                               enableMapScroll(false);
                                               showDailySpinWheel(false);
                                           }),
                                           nullptr));
        return;
    }
    if (chestRewardMark) {
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this]() {
                                               busy_ = true;
                                               enableMapScroll(false);
                                               showLNChestRewardLayer();
                                           }),
                                           nullptr));
    }
}
