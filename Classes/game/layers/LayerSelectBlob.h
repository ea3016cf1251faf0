#pragma once

#include "game/layers/PopupLayer.h"

namespace engine {
class Node;
}

// The save-conflict chooser: the phone's copy beside the downloaded one,
// each with its level, coins and last cloud-save time and a "Keep" button.
// create() builds it at once; a downloaded copy that does not parse acts as
// "Keep" under "Phone" without showing anything.
class LayerSelectBlob : public PopupLayer {
public:
    static constexpr int kKeepLocalTag = 1;
    static constexpr int kKeepRemoteTag = 2;

    static LayerSelectBlob* create();
    bool init() override;

    // "Keep" under "Online": the downloaded copy replaces the local state.
    void remoteBlobSelect();
    // "Keep" under "Phone": the local state stays; the social account is
    // detached from this player.
    void localBlobSelect();

    bool isShowingChoice() const { return showingChoice_; }

protected:
    void onButtonReleased(engine::ui::Button* button) override;
    void onBackPressed() override {}

private:
    void addSide(engine::Node* content, bool remote, int level, long coins, long lastSync);
    // Ends the choice: slides out, clears the waiting flag, frees the lock.
    void finish();

    bool showingChoice_ = false;
};
