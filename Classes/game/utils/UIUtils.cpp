/*
 * Provides the basic label and the scaled container that fits the fixed design area to the visible
 * screen.
 */
#include "game/utils/UIUtils.h"

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "game/core/CoreLibrary.h"

engine::Label* UIUtils::createLabel(const std::string& text, const std::string& font, int size) {
    return engine::Label::createWithSystemFont(text, font, static_cast<float>(size));
}

// A visible size of 1080 x 2400 with ratio 2.22 scales by width to 1.0; 1536 x 2048 with ratio
// 1.33 scales by height to about 1.07. CoreLibrary::aspectRatio must be set beforehand.
float UIUtils::getScaleFactor() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return CoreLibrary::aspectRatio > 1.8f ? visible.width / kDesignWidth : visible.height / kDesignHeight;
}

engine::Node* UIUtils::getContainerNode() {
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(kDesignWidth, kDesignHeight));
    node->setScale(getScaleFactor());
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
    node->setTag(kContainerTag);
    return node;
}
