#pragma once

#include "game/layers/LayerResultBanner.h"

// "You won!" with the mascot dancing.
class LayerWinOverlay : public LayerResultBanner {
public:
    static LayerWinOverlay* create();
    bool init() override;

private:
    LayerWinOverlay() = default;
};
