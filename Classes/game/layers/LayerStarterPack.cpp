/*
 * Builds the starter pack popup and handles its three ways out: buying, the close button and the
 * back key. init() fills the content once, with the price coming from CoinEconomy and a tenfold
 * price shown struck through. The two buttons claim the press with takePress() before acting, and
 * each way out turns map scrolling back on before the popup closes.
 */
#include "game/layers/LayerStarterPack.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/SoundManager.h"
#include "game/economy/CoinEconomy.h"
#include "game/economy/PurchaseManager.h"
#include "game/layers/MapStoreHost.h"
#include "game/utils/UIUtils.h"
#include "services/StatsManager.h"

namespace {

const engine::Color3B kHeadline{194, 159, 91};
const engine::Color3B kCounts{224, 85, 64};

void countDialog(const char* phylum) {
    StatsManager::count("starter_pack", "purchase_dialog", phylum, "", "", "", 1, "", "", StatsPriority(1));
}

void enableMapScroll() {
    // The host may be null, in which case there is no scrolling to restore.
    if (MapStoreHost* map = StorePopupLayer::mapHost()) map->enableMapScroll(true);
}

}  // namespace

// Returns the input unchanged if it doesn't start with a number or isn't finite. Whole results
// lose their decimals and others keep two: "5" gives "50" and "1.99" gives "19.90".
std::string LayerStarterPack::tenTimes(const std::string& price) {
    char* end = nullptr;
    const double value = std::strtod(price.c_str(), &end);
    if (end == price.c_str() || !std::isfinite(value)) return price;
    const double times = value * 10.0;
    char text[64];
    // The small tolerance lets a product that is whole apart from binary rounding error still
    // print as a whole number.
    if (std::fabs(times - std::round(times)) < 1e-6)
        std::snprintf(text, sizeof text, "%.0f", times);
    else
        std::snprintf(text, sizeof text, "%.2f", times);
    return text;
}

bool LayerStarterPack::init() {
    if (!StorePopupLayer::init()) return false;
    // A repeated init() stops here, so the content isn't built twice and the view isn't counted
    // again.
    if (content_ != nullptr) return true;
    countDialog("view");
    makeContent(engine::Size(950.f, 1200.f), "", 65);
    addText("A super starter bundle for\nsome extra colorful fun!", 60, engine::Vec2(0.5f, 0.825f), kHeadline, 600.f);
    addGlow(0.2f, "icon_coin_4", true, 1.2f, "X1000", 80);
    addGlow(0.5f, "buttons/powerups/HUD_RocketChakraWBorder.png", false, 1.f, "X2", 80);
    addGlow(0.8f, "overlays/shareit/InfLife_2H.png", false, 1.f, "X1", 80);
    addText("Get Coins, fireworks & unlimited lives!", 60, engine::Vec2(0.5f, 0.4f), kHeadline);
    const std::string symbol = CoinEconomy::currency_symbol;
    const std::string price = CoinEconomy::PRICE_HOLI_STARTER_PACK;
    addText("Actual Price: " + symbol + " " + tenTimes(price), 60, engine::Vec2(0.5f, 0.3f), kHeadline);
    // Same position as the price text above, so the line runs across it; move the two together.
    addPicture("bg/strikethrough.png", engine::Vec2(0.5f, 0.3f));
    // If the stamp picture isn't available, the same words are placed directly on the content at
    // the same spot and angle.
    if (engine::Sprite* stamp = addPicture("icon_red_stamp", engine::Vec2(0.85f, 0.3f), 1.f, true)) {
        stamp->setRotation(-30.f);
        engine::Label* off = UIUtils::createLabel("90%\nOff", Constants::UIFont, 40);
        off->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
        stamp->addChild(off);
    } else {
        addText("90%\nOff", 40, engine::Vec2(0.85f, 0.3f))->setRotation(-30.f);
    }
    buy_ = UIUtils::generateButton(ButtonConfig(symbol + " " + price));
    buy_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    buy_->setPositionNormalized(engine::Vec2(0.5f, 0.12f));
    buy_->addClickEventListener([this](engine::Ref* sender) { buttonPressed(sender); });
    content_->addChild(buy_);
    auto* closeButton = engine::ui::Button::create("button_close.png", "button_close_pressed.png",
                                                   "button_close_pressed.png", engine::ui::TextureResType::PLIST);
    closeButton->setName("close");
    closeButton->setPositionNormalized(engine::Vec2(1.f, 1.f));
    closeButton->addClickEventListener([this](engine::Ref* sender) { closeButtonPressed(sender); });
    content_->addChild(closeButton);
    UIUtils::addGenericOverlay(getContainer(), content_, "", 0.f, 0.f, false, "Swirlet Booster Pack", 65, true, true,
                               "bg/corner_powder.png");
    return true;
}

// Builds one column: glow and picture share a centre at height 0.6, with the count below at 0.5.
// The calls in init() set frame for a bare picture name and clear it for a file path.
void LayerStarterPack::addGlow(float x, const std::string& picture, bool frame, float scale, const std::string& count,
                               int size) {
    addPicture("bg/glow.png", engine::Vec2(x, 0.6f));
    addPicture(picture, engine::Vec2(x, 0.6f), scale, frame);
    addText(count, size, engine::Vec2(x, 0.5f), kCounts);
}

void LayerStarterPack::buttonPressed(engine::Ref*) {
    if (!takePress()) return;
    // Disabled at once so the button can't be pressed again while the popup closes.
    if (buy_ != nullptr) buy_->setEnabled(false);
    countDialog("click");
    enableMapScroll();
    // The purchase is handed over to run after the close. The lambda captures nothing, so it
    // doesn't depend on this popup still existing.
    closeThenOnScene([]() { PurchaseManager::getInstance()->tryAndMakePurchase(CoinEconomy::HOLI_STARTER_PACK); });
}

void LayerStarterPack::closeButtonPressed(engine::Ref*) {
    if (!takePress()) return;
    SoundManager::playEffects(EFFECT_BUTTON_CLICK);
    enableMapScroll();
    close();
}

void LayerStarterPack::onBackPressed() {
    // Ignored once a button has claimed the press or while the popup is still running an action,
    // so back can't start a second close. The base class does the rest.
    if (pressed_ || getNumberOfRunningActions() > 0) return;
    enableMapScroll();
    StorePopupLayer::onBackPressed();
}
