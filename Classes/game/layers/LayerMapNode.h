#pragma once

#include <string>

#include "engine/scene/MenuItem.h"

class SceneMap;

// One level button of the map: the objective kind's picture (or the master
// pattern's), the level number and up to three stars. A tap goes to the
// owning map's level selection with the node's level.
class LayerMapNode : public engine::MenuItemSprite {
public:
    static LayerMapNode* create(int level, bool enabled, int objectiveType, int stars, SceneMap* scene,
                                bool master);
    ~LayerMapNode() override = default;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    virtual void setLevelEnabled(bool enabled);
    virtual void showColored(bool colored);
    // 3, 2 or 1 coloured stars followed by grey ones; other values change nothing.
    void setVisibleStars(int n);
    void addStars(int n);
    void addStarSprite(int index, bool colored);

    int getLevel() const { return level_; }
    bool isMaster() const { return master_; }
    int getStars() const { return stars_; }

    // The normal and the selected / disabled frame names for an objective kind.
    static std::pair<std::string, std::string> picturesFor(int level, int objectiveType, bool master);

protected:
    LayerMapNode() = default;

private:
    int level_ = 0;
    bool enabled_ = false;
    int objectiveType_ = 0;
    int stars_ = -1;
    SceneMap* scene_ = nullptr;
    bool master_ = false;
};
