/*
 * Declares one layer that serves as two screens, with a flag choosing between the map's controls
 * and the in-level ones. The opener calls create(), then setInLevel(), then init(). The layer
 * keeps pointers to its controls and exposes them through getters, while buttonPressed and
 * sliderEvent take the controls' events.
 */
#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "engine/ui/Slider.h"

// Forward declarations are enough for these types because the header uses them just as pointers.
// Slider is the exception: sliderEvent takes Slider::EventType, a nested type that can't be named
// without the full class, so Slider.h has to stay included.
class Player;

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// Settings on the map (sound switches and sliders, login, player support,
// player id, feedback, legal links, version, rate us) and the pause screen in
// a level (the same sound controls and "Quit Level").
class LayerSettings : public engine::Layer {
public:
    // The values are written out, so a new entry doesn't shift the existing ones. getButton takes
    // them as plain ints, which means the compiler won't catch a number of another kind.
    enum ActionTag {
        kQuitOrContact = 0,
        kEffects = 1,
        kMusic = 2,
        kLogin = 3,
        kSupport = 4,
        kTerms = 5,
        kPrivacy = 6,
        kRateUs = 7,
        kLikeUs = 8,
        kFeedback = 9,
    };
    // This has the same value as kEffects, so the two can't be told apart by number alone; keep
    // node tags and action tags in separate comparisons.
    static constexpr int kContactFormTag = 1;
    static constexpr int kQuitReturnCode = 3;

    // Allocates only; the opener sets the in-level flag and calls init().
    static LayerSettings* create();
    ~LayerSettings() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;

    void buttonPressed(engine::Ref* sender);
    void sliderEvent(engine::Ref* sender, engine::ui::Slider::EventType type);
    void contackUs(engine::Ref* sender);
    void termOfServices();
    void privacyPolicy();
    void handleExitActions();

    // Stores the flag and nothing more: changing it on a layer that is already built doesn't
    // rebuild the controls.
    void setInLevel(bool inLevel) { inLevel_ = inLevel; }
    bool isInLevel() const { return inLevel_; }
    bool isQuitting() const { return quitting_; }
    bool isFeedbackAllowed() const { return feedbackAllowed_; }

    // The control getters return the stored pointer as it is, which is null until that control has
    // been built.
    engine::ui::Button* getEffectsButton() const { return effects_; }
    engine::ui::Button* getMusicButton() const { return music_; }
    engine::Sprite* getEffectsOffMarker() const { return effectsOff_; }
    engine::Sprite* getMusicOffMarker() const { return musicOff_; }
    engine::ui::Slider* getEffectsSlider() const { return effectsSlider_; }
    engine::ui::Slider* getMusicSlider() const { return musicSlider_; }
    engine::ui::Button* getLoginButton() const { return login_; }
    engine::ui::Button* getSupportButton() const { return support_; }
    engine::ui::Button* getFeedbackButton() const { return feedback_; }
    engine::Label* getPlayerIdLabel() const { return playerId_; }
    engine::Label* getPlayerIdTitle() const { return playerIdTitle_; }
    // The map's control of that action tag (links, login, feedback, quit).
    engine::ui::Button* getButton(int actionTag) const;

private:
    // Private, so outside code has to go through create().
    LayerSettings() = default;
    engine::ui::Button* textButton(const std::string& text, int fontSize, int colour, float textScale, int actionTag);
    void addSoundControls();
    void addMapRows();
    void placeRows(bool withLogin, bool withFeedback);
    void applySoundState(bool effects);
    void toggle(bool effects);
    void openLink(const std::string& link);
    bool swallowed();

    Player* player_ = nullptr;
    engine::ui::Button* effects_ = nullptr;
    engine::Sprite* effectsOff_ = nullptr;
    engine::Sprite* musicOff_ = nullptr;
    engine::Label* playerIdTitle_ = nullptr;
    engine::Label* playerId_ = nullptr;
    engine::ui::Button* music_ = nullptr;
    engine::ui::Button* login_ = nullptr;
    engine::ui::Button* support_ = nullptr;
    engine::ui::Button* feedback_ = nullptr;
    engine::ui::Slider* effectsSlider_ = nullptr;
    engine::ui::Slider* musicSlider_ = nullptr;
    int swallowCount_ = 0;
    bool feedbackAllowed_ = true;
    engine::Node* container_ = nullptr;
    bool inLevel_ = false;
    bool quitting_ = false;
    engine::Node* panel_ = nullptr;
    engine::ui::Button* quit_ = nullptr;
    engine::ui::Button* links_[4] = {nullptr, nullptr, nullptr, nullptr};  // terms, privacy, rate us, unused
};
