#pragma once

class GameState;

namespace engine {
class Layer;
class Node;
}  // namespace engine

// What the store pop-ups ask of the game scene (tag 2): its openers, its
// result steps and its purchase-result state. The pop-ups find it on the
// running scene.
class GameStoreHost {
public:
    // The purchase-result state while a result pop-up is on its way.
    static constexpr int kPurchaseResultShowing = 14;

    virtual ~GameStoreHost() = default;
    virtual void purchaseMoveOverlay() = 0;
    virtual void purchaseLifeOverlay() = 0;
    virtual void purchaseCoinOverlay() = 0;
    virtual void showLevelLoseTip() = 0;
    virtual void showRewardedAdsIntro() = 0;
    virtual void showLayerOutOfLives() = 0;
    virtual void showPurchaseConfirmation(int status, engine::Layer* opener) = 0;
    virtual void purchaseMoveSuccess() = 0;
    virtual void displayResultScreen(engine::Node* target) = 0;
    // Resumes play: the board and the bottom bar shown and taking input.
    virtual void enableGameGridAndBottomButtons() = 0;
    virtual void updatePremiumPowerCount() = 0;
    virtual GameState* getGameState() = 0;
    virtual int getPurchaseResultState() const = 0;
};
