/*
 * Shows the reward for a friend's install in a framed panel: the granted icons, the opened chest
 * and a Claim button. The two-argument init() copies its data and posts build() to the engine
 * thread, so the content appears later than the call. iconColumns() and iconFor() turn the granted
 * entries into positions and pictures. Claiming counts the collection and closes the layer;
 * nothing is granted here. Map scrolling is off from build() until onExit().
 */
#include "game/social/LayerShareItReward.h"

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/ItemManager.h"
#include "game/model/Player.h"
#include "game/scenes/SceneMap.h"
#include "game/social/LayerShareIt.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/UIUtils.h"
#include "services/StatsManager.h"

namespace {

// Gives null while the layer is in no scene, so the layer has to be on the map by the time build()
// runs.
SceneMap* mapOf(engine::Node* node) {
    engine::Scene* scene = node->getScene();
    if (scene == nullptr || scene->getTag() != ESceneTags::MAP) return nullptr;
    return dynamic_cast<SceneMap*>(scene);
}

// Keys below this are item ids. From 1000 up the entry is infinite-life time, with its value in
// seconds.
constexpr int kFirstNonItemKey = 1000;
constexpr const char kGameFullTitle[] = "Velmora";

// An item without a picture still gets its (empty) place.
engine::Sprite* iconSprite(const std::string& path) {
    engine::Sprite* sprite = path.empty() ? nullptr : engine::Sprite::create(path);
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

}  // namespace

LayerShareItReward* LayerShareItReward::create() {
    auto* layer = new LayerShareItReward();
    layer->autorelease();
    return layer;
}

// Builds nothing: the content comes from the overload with arguments.
bool LayerShareItReward::init() { return true; }

bool LayerShareItReward::init(const std::vector<std::map<int, int>>& results, const std::string& tableName) {
    if (!engine::Layer::init()) return false;
    // Holds a reference, so the layer still exists when the posted task runs, even if it was
    // closed in between.
    engine::RefPtr<LayerShareItReward> self(this);
    // The task outlives this call, so it must not refer to the caller's vector or string.
    std::vector<std::map<int, int>> resultsCopy = results;
    std::string tableCopy = tableName;
    engine::EngineThread::post([self, resultsCopy, tableCopy] { self->build(resultsCopy, tableCopy); });
    return true;
}

// Up to five icons use tuned columns, picked by n - 1: n = 2 gives 0.33 and 0.67. Above that the
// spread is even: n = 7 gives 1/8, 2/8 and so on to 7/8.
std::vector<float> LayerShareItReward::iconColumns(size_t n) {
    static const std::vector<std::vector<float>> kColumns = {
        {0.5f}, {0.33f, 0.67f}, {0.25f, 0.5f, 0.75f}, {0.2f, 0.4f, 0.6f, 0.8f}, {0.167f, 0.33f, 0.5f, 0.667f, 0.833f}};
    if (n == 0) return {};
    if (n <= kColumns.size()) return kColumns[n - 1];
    // More than five: evenly spread.
    std::vector<float> out;
    for (size_t i = 0; i < n; ++i) out.push_back((i + 1.f) / (n + 1.f));
    return out;
}

// An unknown item id gives an empty path, which iconSprite() turns into an empty sprite. For life
// time the hours are whole and rounded down: 7200 gives "InfLife_2H.png" and 5400 gives
// "InfLife_1H.png", so a picture has to exist for each duration in use.
std::string LayerShareItReward::iconFor(int key, int value) {
    if (key < kFirstNonItemKey) {
        Item* item = ItemManager::getInstance()->getItem(key);
        return item != nullptr ? item->imgPathWithBorder : std::string();
    }
    const int hours = value / 3600;
    engine::log(" reward screen - life in hr: %d", hours);
    return "overlays/shareit/InfLife_" + std::to_string(hours) + "H.png";
}

void LayerShareItReward::build(const std::vector<std::map<int, int>>& results, const std::string& tableName) {
    if (SceneMap* map = mapOf(this)) map->enableMapScroll(false);
    engine::Layer* content = LayerShareIt::addFramedContent(this, 900, 1200);
    content->setName("rewardContent");
    LayerShareIt::addCommonTitle(content);
    engine::Label* text = UIUtils::createLabel("Your friend installed\n" + std::string(kGameFullTitle) +
                                                   "!\nHere is your reward:",
                                               Constants::UIFont, 60);
    text->setPosition(engine::Vec2(450, 1200 * 0.8f));
    text->setColor(engine::Color3B(97, 190, 198));
    content->addChild(text);
    // The icons come from the second map of the results. With fewer than two maps the icon row is
    // left out, but the chest and the Claim button still appear.
    if (results.size() >= 2) {
        const std::vector<float> xs = iconColumns(results[1].size());
        size_t i = 0;
        // The map runs in ascending key order, so items come before life time. There is one column
        // per entry, which keeps i within xs.
        for (const auto& [key, value] : results[1]) {
            engine::log("rewards screen -  first : %d, second: %d", key, value);
            engine::Sprite* icon = iconSprite(iconFor(key, value));
            icon->setName("rewardIcon");
            if (key >= kFirstNonItemKey) icon->setScale(0.5f);
            icon->setPosition(engine::Vec2(900 * xs[i], 1200 * 0.65f));
            content->addChild(icon);
            ++i;
        }
    }
    // The table name is part of the file name, so each table shown here needs its own opened-chest
    // picture.
    engine::Sprite* chest = engine::Sprite::create("overlays/shareit/" + tableName + "_chest_opened.png");
    chest->setName("chest");
    chest->setPosition(engine::Vec2(450, 1200 * 0.4f));
    chest->setScale(2);
    content->addChild(chest);
    engine::Sprite* glow = engine::Sprite::create("overlays/shareit/chest_glow.png");
    glow->setPosition(engine::Vec2(450, 1200 * 0.4f));
    glow->setScale(1.2f);
    // Order -1 puts the glow behind the chest, although it is added later.
    content->addChild(glow, -1);
    engine::ui::Button* claim = UIUtils::generateButton(ButtonConfig("Claim", 70, 0, 100));
    claim->setName("Claim");
    // buttonPressed() ignores a sender whose tag is not 0, so this tag is what makes the button
    // work.
    claim->setActionTag(0);
    claim->setPosition(engine::Vec2(450, 120));
    claim->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { buttonPressed(sender, type); });
    content->addChild(claim);
}

void LayerShareItReward::buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (type != engine::ui::Widget::TouchEventType::ENDED || m_pressed || widget == nullptr ||
        widget->getActionTag() != 0)
        return;
    // Set only after the checks, so an ignored touch does not use up the single claim.
    m_pressed = true;
    Player* player = GameManager::getInstance()->getPlayer();
    StatsManager::count("dialog", "shareit", "collect_reward", "collected", "true", "",
                        player != nullptr ? player->getShareItRewardCount() : 0, "", "", 1);
    UIUtils::removeSlidingChild(this, true, nullptr);
}

void LayerShareItReward::onExit() {
    // Matches the switch-off in build() and runs before the base class call, while the layer can
    // still find its scene.
    if (SceneMap* map = mapOf(this)) map->enableMapScroll(true);
    engine::Layer::onExit();
}
