#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace engine {
namespace ui {

// A push button with normal, pressed and disabled pictures (files or sprite
// frames) and an optional title label. Touch is on from creation. While
// pressed it shows the pressed picture and, with the pressed action on, grows
// its pictures and title by the zoom scale; not bright or disabled, it shows
// the disabled picture. A tap (press and release inside) calls the touch
// callback (BEGAN, ENDED) and then the click callback; a release outside
// calls it with CANCELED and no click.
class Button : public Widget {
public:
    enum class Look { NORMAL, PRESSED, DISABLED };

    static Button* create();
    static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                          const std::string& disableImage = "",
                          TextureResType texType = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normalImage, const std::string& selectedImage,
              const std::string& disableImage, TextureResType texType);

    void loadTextures(const std::string& normal, const std::string& selected,
                      const std::string& disabled = "",
                      TextureResType texType = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& normal, TextureResType texType = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& selected,
                            TextureResType texType = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& disabled,
                             TextureResType texType = TextureResType::LOCAL);
    const std::string& getNormalTextureName() const { return normalName_; }
    const std::string& getPressedTextureName() const { return pressedName_; }
    const std::string& getDisabledTextureName() const { return disabledName_; }
    TextureResType getTextureResType() const { return resType_; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const { return titleColor_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleFontName(const std::string& font);
    const std::string& getTitleFontName() const { return titleFontName_; }
    // The title label (created on first use).
    Label* getTitleRenderer();
    void setTitleLabel(Label* label);
    Label* getTitleLabel() { return getTitleRenderer(); }

    void setPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }
    void setScale9Enabled(bool enabled) { scale9Enabled_ = enabled; }
    bool isScale9Enabled() const { return scale9Enabled_; }

    // What the button shows now, and the scale of its pictures (1 + zoom
    // scale while pressed with the pressed action on).
    Look getLook() const { return look_; }
    const std::string& getShownTextureName() const;
    float getPictureScale() const { return pictureScale_; }
    Sprite* getRendererNormal() const { return normal_; }
    Sprite* getRendererClicked() const { return pressed_; }
    Sprite* getRendererDisabled() const { return disabled_; }

    void setContentSize(const Size& size) override;

protected:
    Button() = default;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    Sprite* replacePicture(Sprite* old, const std::string& name, TextureResType type);
    void showLook(Look look);
    void layoutChildren();

    std::string normalName_, pressedName_, disabledName_;
    TextureResType resType_ = TextureResType::LOCAL;
    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
    Label* title_ = nullptr;
    std::string titleFontName_;
    float titleFontSize_ = 14.f;
    Color3B titleColor_ = Color3B::WHITE;
    bool pressedActionEnabled_ = false;
    float zoomScale_ = 0.1f;
    bool scale9Enabled_ = false;
    Look look_ = Look::NORMAL;
    float pictureScale_ = 1.f;
};

}  // namespace ui
}  // namespace engine
