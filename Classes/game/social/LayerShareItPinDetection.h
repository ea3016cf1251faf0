#pragma once

#include <string>

#include "engine/scene/Layer.h"

// Waits, with Wi-Fi Direct running, for a friend's new install to report back.
class LayerShareItPinDetection : public engine::Layer {
public:
    static LayerShareItPinDetection* create();
    bool init() override;
    void onExit() override;

    void initWifiDirect();
    static engine::Node* getPulsingDots(const std::string& font, float size);
};
