#pragma once

// A scene that keeps a pending-return code (the game scene and the map): a
// pop-up that opens a further pop-up writes into it the code of the pop-up to
// come back to, and the further pop-up reads it when it closes declined.
class PendingReturnScene {
public:
    // Codes of the game scene.
    static constexpr int kReturnLevelIntro = 5;
    static constexpr int kReturnBuyLives = 7;
    static constexpr int kReturnBuyMoves = 10;
    static constexpr int kReturnNothing = 12;  // a new game scene starts with it
    static constexpr int kReturnLoseTip = 15;
    // Codes of the map.
    static constexpr int kMapReturnInventory = 0;
    static constexpr int kMapReturnLives = 7;
    static constexpr int kMapReturnCoins = 13;

    virtual ~PendingReturnScene() = default;
    virtual int getPendingReturnCode() const = 0;
    virtual void setPendingReturnCode(int code) = 0;
};
