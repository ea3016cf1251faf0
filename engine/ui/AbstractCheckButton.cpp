/*
 * Builds the background and cross pictures of a two-state widget and keeps the cross visible only
 * while selected. Loading goes background first, because its size is passed to adaptSizeTo() and
 * the cross is then centred in the widget's content size. The selected and disabled picture names
 * are stored, but no picture is made from them here.
 */
#include "engine/ui/AbstractCheckButton.h"

#include "engine/scene/Sprite.h"

namespace engine {
namespace ui {

bool AbstractCheckButton::init(const std::string& background,
                               const std::string& backgroundSelected, const std::string& cross,
                               const std::string& backgroundDisabled,
                               const std::string& crossDisabled, TextureResType texType) {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, texType);
    return true;
}

void AbstractCheckButton::loadTextures(const std::string& background,
                                       const std::string& backgroundSelected,
                                       const std::string& cross,
                                       const std::string& backgroundDisabled,
                                       const std::string& crossDisabled, TextureResType texType) {
    resType_ = texType;
    backgroundSelectedName_ = backgroundSelected;
    backgroundDisabledName_ = backgroundDisabled;
    crossDisabledName_ = crossDisabled;
    loadTextureBackGround(background, texType);
    loadTextureFrontCross(cross, texType);
}

void AbstractCheckButton::loadTextureBackGround(const std::string& file, TextureResType type) {
    backgroundName_ = file;
    // The old picture goes before the pointer is overwritten. If no new one can be made,
    // background_ is null and the size stays as it was.
    if (background_) removeChild(background_, true);
    background_ = makePicture(file, type);
    if (background_) {
        addChild(background_, -2);
        adaptSizeTo(background_->getContentSize());
        const Size& s = getContentSize();
        background_->setPosition(Vec2(s.width / 2.f, s.height / 2.f));
    }
}

void AbstractCheckButton::loadTextureFrontCross(const std::string& file, TextureResType type) {
    crossName_ = file;
    if (cross_) removeChild(cross_, true);
    cross_ = makePicture(file, type);
    if (cross_) {
        addChild(cross_, -1);
        const Size& s = getContentSize();
        cross_->setPosition(Vec2(s.width / 2.f, s.height / 2.f));
        // A new cross takes on the current state, so changing the picture while unselected does
        // not reveal it.
        cross_->setVisible(selected_);
    }
}

// Works without a cross picture too: the state is kept and applied when one is loaded.
void AbstractCheckButton::setSelected(bool selected) {
    selected_ = selected;
    if (cross_) cross_->setVisible(selected);
}

}  // namespace ui
}  // namespace engine
