/*
 * Tries the stored picture first and falls back to a placeholder when any step fails: too few
 * bytes, no decode, no texture or no sprite.
 */
#include "game/social/FriendPicture.h"

#include "engine/scene/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "game/core/ContactsManager.h"

namespace FriendPicture {

engine::Sprite* create(const std::string& fbId, int rowIndex) {
    const std::string bytes = ContactsManager::getFbContactPicture(fbId);
    if (bytes.size() >= 2) {
        engine::Sprite* face = nullptr;
        auto* image = new engine::Image();
        if (image->initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
            engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(image, "friend_" + fbId);
            if (texture != nullptr) face = engine::Sprite::createWithTexture(texture);
        }
        // Gives up the reference from new on both paths, decoded or not.
        image->release();
        if (face != nullptr) {
            face->setScale(1.62f);
            return face;
        }
    }
    // Cycles through five images: row 0 gives btn_2, row 3 gives btn_5 and row 4 wraps to btn_1.
    engine::Sprite* face = engine::Sprite::create("bg/leaderboard/btn_" + std::to_string((rowIndex + 1) % 5 + 1) + ".png");
    face->setScale(0.6f);
    face->setName("placeholder");
    return face;
}

}  // namespace FriendPicture
