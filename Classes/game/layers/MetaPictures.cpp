/*
 * Builds sprites and buttons by name, asking the sprite-frame cache first and falling back to a
 * file of that name.
 */
#include "game/layers/MetaPictures.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"

namespace MetaPictures {
namespace {
bool isFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}
}  // namespace

engine::Sprite* sprite(const std::string& name) {
    if (isFrame(name)) return engine::Sprite::createWithSpriteFrameName(name);
    return engine::Sprite::create(name);
}

engine::ui::Button* button(const std::string& normal, const std::string& pressed) {
    // Only the normal picture is looked up, so the pressed one must come from the same kind of
    // source.
    const auto type = isFrame(normal) ? engine::ui::TextureResType::PLIST : engine::ui::TextureResType::LOCAL;
    return engine::ui::Button::create(normal, pressed, pressed, type);
}

}  // namespace MetaPictures
