/*
 * Shows three empty stars with hidden filled ones at the same places and reveals the filled ones
 * in turn. init() builds the pairs from kStars and stores the filled sprites, setVisibleStars()
 * times the reveals, and revealStar() plays the sound, glow, burst and landing of one star. The
 * shift read in init() lowers the stars and the effects alike, so they stay aligned.
 */
#include "game/layers/LayerStarsBig.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/core/SoundManager.h"
#include "game/layers/IntroOutroPieces.h"
#include "game/utils/UIUtils.h"

namespace {

// Places are fractions of the layer, before the shift is subtracted from y. The glow has its own x
// and angle, a little left of its star: 0.313 against 0.33 for the first.
struct StarPlace {
    float x, y, rotation;
    float glowX, glowY, glowRotation;
    EffectsList sound;
};
const StarPlace kStars[3] = {
    {0.33f, 0.8f, -22.f, 0.313f, 0.8f, -5.f, EFFECT_STAR_1},
    {0.5f, 0.82f, -7.f, 0.484f, 0.82f, 8.f, EFFECT_STAR_2},
    {0.67f, 0.8f, 8.f, 0.652f, 0.8f, 30.f, EFFECT_STAR_3},
};
const engine::Size kStarSize(200.f, 200.f);

}  // namespace

// Doesn't call init(), so the caller has to do so before setVisibleStars(); until then the filled
// pointers are null and revealStar() would dereference one.
LayerStarsBig* LayerStarsBig::create(GameState* state) {
    auto* row = new LayerStarsBig();
    row->state = state;
    row->autorelease();
    return row;
}

bool LayerStarsBig::init() {
    if (!engine::Layer::init()) return false;
    setContentSize(engine::Size(UIUtils::kDesignWidth, UIUtils::kDesignHeight));
    shift = IntroOutroPieces::leaderboardShift();
    for (int i = 0; i < 3; ++i) {
        const StarPlace& p = kStars[i];
        engine::Sprite* empty = IntroOutroPieces::frameSprite("star_empty_big.png", kStarSize);
        empty->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        empty->setRotation(p.rotation);
        IntroOutroPieces::place(empty, this, engine::Vec2(p.x, p.y - shift), 1100);
        engine::Sprite* full = IntroOutroPieces::frameSprite("star_filled_big.png", kStarSize);
        full->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        full->setRotation(p.rotation);
        full->setVisible(false);
        // The global orders stack the effect: burst at 1101, glow at 1102 and the filled star on
        // top at 1103.
        full->setGlobalZOrder(1103.f);
        IntroOutroPieces::place(full, this, engine::Vec2(p.x, p.y - shift), 0);
        filled[i] = full;
    }
    return true;
}

void LayerStarsBig::onEnter() { engine::Layer::onEnter(); }
void LayerStarsBig::onExit() { engine::Layer::onExit(); }

// A count below 1 does nothing and one above 3 acts like 3. For 3, the first star is revealed
// within this call, the second after 0.5 s and the third after 1 s. The delays run as actions on
// the layer.
void LayerStarsBig::setVisibleStars(int count) {
    if (count < 1) return;
    for (int i = 0; i < 3 && i < count; ++i) {
        if (i == 0) {
            revealStar(0);
            continue;
        }
        runAction(engine::Sequence::create(engine::DelayTime::create(kRevealSpacing * static_cast<float>(i)),
                                           engine::CallFunc::create([this, i]() { revealStar(i); }), nullptr));
    }
}

void LayerStarsBig::revealStar(int index) {
    const StarPlace& p = kStars[index];
    engine::Sprite* star = filled[index];
    // Visible but fully transparent and at double size, ready for the fade and shrink at the end
    // of this method.
    star->setVisible(true);
    star->setOpacity(0);
    star->setScale(2.f);
    SoundManager::playEffects(p.sound);

    const engine::Vec2 at(p.glowX, p.glowY - shift);
    engine::Sprite* glow = engine::Sprite::create("particle_systems/LevelCompleteStarsFX/StarWithGlow_64.png");
    glow->setRotation(p.glowRotation);
    glow->setOpacity(0);
    glow->setScale(1.f);
    glow->setGlobalZOrder(1102.f);
    IntroOutroPieces::place(glow, this, at, 0);
    // These actions run side by side. The glow grows to 6.5 in 0.3 s, holds until 0.55 s, then
    // shrinks and fades out by 0.85 s, just as the star has landed at 0.6 s.
    glow->runAction(engine::FadeIn::create(0.2f));
    glow->runAction(engine::ScaleTo::create(0.3f, 6.5f));
    glow->runAction(engine::Sequence::create(engine::DelayTime::create(0.55f), engine::FadeOut::create(0.3f), nullptr));
    glow->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.55f), engine::ScaleTo::create(0.3f, 5.f), nullptr));

    // The position is captured by value, since the callback runs 0.1 s after this method has
    // returned. If the effect can't be created, the star is still revealed without its burst.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1f), engine::CallFunc::create([this, at]() {
            engine::ParticleSystem* burst =
                engine::ParticleSystem::create("particle_systems/LevelCompleteStarsFX/FX_LevelCompleteStarExplsn.plist");
            if (burst == nullptr) return;
            burst->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
            burst->setGlobalZOrder(1101.f);
            IntroOutroPieces::place(burst, this, at, 0);
        }),
        nullptr));
    star->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f),
        engine::Spawn::create(engine::FadeIn::create(0.3f), engine::ScaleTo::create(0.3f, 1.f), nullptr), nullptr));
}
