#pragma once

#include "game/layers/LayerResultBanner.h"

// "So close!" with the mascot crying; no level end shows it.
class LayerLoseOverlay : public LayerResultBanner {
public:
    static LayerLoseOverlay* create();
    bool init() override;

private:
    LayerLoseOverlay() = default;
};
