#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"

class Reward;

namespace engine {
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// True when a's box, taken to world space through a's parent and into b's
// parent's space, meets b's box.
bool nodeIntersectsNode(engine::Node* a, engine::Node* b);

// The daily prize wheel over the map: the prize is drawn when the wheel is
// built, the wheel turns until "Stop" (which records today and grants the
// prize at once), slows down onto the prize, and "Claim" closes it.
class LayerDailySpinWheel : public engine::Layer {
public:
    static constexpr const char* kTable = "daily_spin_wheel";
    static constexpr int kFreeSpeed = 200;
    static constexpr int kSlowestSpeed = 60;
    static constexpr int kStopTag = 0;
    static constexpr int kClaimTag = 1;

    // The wheel was opened on the way into a level.
    static bool wasAutoOpened;

    // No spin is recorded for today: every opening (the map's button and the
    // two automatic ones) asks this, so the prize is won once a day.
    static bool isSpinDue();

    static LayerDailySpinWheel* create();
    ~LayerDailySpinWheel() override;

    // The opening over the map (what SceneMap::showDailySpinWheel does): map
    // scrolling off, init, tag 1, slid in over the black overlay. A table
    // without rewards shows nothing; auto-opened, the level starts at once.
    static LayerDailySpinWheel* showOver(engine::Node* map, bool autoOpened);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // False when the table holds no rewards (nothing is built then).
    bool init() override;

    void addSpinWheel();
    static void getSpinWheelItems(const std::string& table, std::vector<Reward*>& items);
    void startSpinWheel();
    void stopSpinWheel();
    void animateStopper(float dt);
    void handleWheelStop();
    static std::string getRewardTypeForStats(const Reward* reward);
    void buttonPressed(engine::Ref* sender);
    void closeButtonPressed(engine::Ref* sender);
    void backKeyPressed();

    engine::Sprite* getWheel() const { return wheel_; }
    engine::ui::Button* getStopButton() const { return stop_; }
    engine::ui::Button* getClaimButton() const { return claim_; }
    engine::ui::Button* getCloseButton() const { return close_; }
    const Reward* getPrize() const { return prize_; }
    int getPrizeIndex() const { return prizeIndex_; }
    float getPrizeAngle() const { return prizeAngle_; }
    float getSegmentAngle() const { return segmentAngle_; }
    int getSpeed() const { return speed_; }
    int getOvershoot() const { return overshoot_; }
    bool isStopRequested() const { return stopRequested_; }
    bool isAtRest() const { return atRest_; }
    size_t getItemCount() const { return pegs_.size(); }

private:
    LayerDailySpinWheel() = default;
    void countClose();
    void leaveMapScrolling();
    int overshootLimit() const;

    engine::Node* container_ = nullptr;
    engine::Layer* content_ = nullptr;
    engine::Sprite* wheel_ = nullptr;
    engine::Sprite* pointer_ = nullptr;
    engine::Sprite* pointerHit_ = nullptr;
    engine::ui::Button* stop_ = nullptr;
    engine::ui::Button* claim_ = nullptr;
    engine::ui::Button* close_ = nullptr;
    int speed_ = 0;
    float segmentAngle_ = 45.f;
    int remaining_ = 0;
    int overshoot_ = 0;
    bool stopRequested_ = false;
    bool targetSet_ = false;
    bool pointerAnimating_ = false;
    Reward* prize_ = nullptr;
    float prizeAngle_ = 0.f;
    int prizeIndex_ = 0;
    std::vector<engine::Node*> pegs_;
    bool started_ = false;
    bool atRest_ = false;
};
