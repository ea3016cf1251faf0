#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"

class Player;

namespace engine {
class Label;
}

// A developer screen: sets the player's level, lives, coins and power-ups,
// fires every local notification, resets the game and opens the simulator.
class SceneAdmin : public engine::Scene {
public:
    static SceneAdmin* create();
    // The map's action tag 10: a new admin scene, initialised, replaces the
    // map through a 0.5 s fade (the map as previous scene).
    static SceneAdmin* openFromMap(engine::Scene* map);
    ~SceneAdmin() override = default;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void sliderEvent(engine::Ref* sender, engine::ui::Slider::EventType type);
    void refreshLevelData();
    void refreshLifeData();
    void refreshCoinsData();
    // Leads to the title scene, not to the map.
    void goToSceneMap();

    int getSelectedLevel() const { return selectedLevel; }
    engine::Label* getLevelLabel() const { return levelLabel; }
    engine::Label* getLivesLabel() const { return livesLabel; }
    engine::Label* getCoinsLabel() const { return coinsLabel; }
    engine::ui::Slider* getSlider() const { return slider; }

private:
    SceneAdmin() = default;
    void buildLayout();
    void openSimulator();

    Player* player = nullptr;
    int selectedLevel = 0;
    engine::Label* levelLabel = nullptr;
    engine::Label* livesLabel = nullptr;
    engine::Label* coinsLabel = nullptr;
    engine::ui::Slider* slider = nullptr;
};
