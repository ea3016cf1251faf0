#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine {
namespace ui {

// What check boxes and radio buttons share: a background and a cross picture
// (each with a selected and a disabled variant) and a selected state.
class AbstractCheckButton : public Widget {
public:
    bool init(const std::string& background, const std::string& backgroundSelected,
              const std::string& cross, const std::string& backgroundDisabled,
              const std::string& crossDisabled, TextureResType texType);

    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled,
                      TextureResType texType = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& file, TextureResType type = TextureResType::LOCAL);

    const std::string& getBackGroundTextureName() const { return backgroundName_; }
    const std::string& getCrossTextureName() const { return crossName_; }

    bool isSelected() const { return selected_; }
    // Changes the state without any event.
    virtual void setSelected(bool selected);
    // The cross is shown exactly while selected.
    bool isCrossShown() const { return selected_; }

    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

protected:
    AbstractCheckButton() = default;

    std::string backgroundName_, backgroundSelectedName_, crossName_, backgroundDisabledName_,
        crossDisabledName_;
    TextureResType resType_ = TextureResType::LOCAL;
    Sprite* background_ = nullptr;
    Sprite* cross_ = nullptr;
    bool selected_ = false;
    float zoomScale_ = 0.f;
};

}  // namespace ui
}  // namespace engine
