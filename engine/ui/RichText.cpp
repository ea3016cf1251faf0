#include "engine/ui/RichText.h"

namespace engine {
namespace ui {

RichElementText* RichElementText::create(int tag, const Color3B& color, uint8_t opacity,
                                         const std::string& text, const std::string& fontName,
                                         float fontSize) {
    auto* e = new RichElementText(tag, color, opacity, text, fontName, fontSize);
    e->autorelease();
    return e;
}

RichElementNewLine* RichElementNewLine::create(int tag, const Color3B& color, uint8_t opacity) {
    auto* e = new RichElementNewLine(tag, color, opacity);
    e->autorelease();
    return e;
}

RichText* RichText::create() {
    auto* rt = new RichText();
    rt->init();
    rt->autorelease();
    return rt;
}

RichText::~RichText() {
    for (RichElement* e : elements_) e->release();
}

void RichText::pushBackElement(RichElement* element) {
    if (!element) return;
    element->retain();
    elements_.push_back(element);
    formatted_ = false;
}

void RichText::insertElement(RichElement* element, int index) {
    if (!element) return;
    if (index < 0 || index > int(elements_.size())) index = int(elements_.size());
    element->retain();
    elements_.insert(elements_.begin() + index, element);
    formatted_ = false;
}

void RichText::removeElement(int index) {
    if (index < 0 || index >= int(elements_.size())) return;
    elements_[size_t(index)]->release();
    elements_.erase(elements_.begin() + index);
    formatted_ = false;
}

void RichText::removeElement(RichElement* element) {
    for (size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i] == element) {
            removeElement(int(i));
            return;
        }
}

RichElement* RichText::getElement(int index) const {
    return index >= 0 && index < int(elements_.size()) ? elements_[size_t(index)] : nullptr;
}

std::string RichText::getText() const {
    std::string text;
    for (RichElement* e : elements_) {
        if (e->getType() == RichElement::Type::TEXT)
            text += static_cast<RichElementText*>(e)->getText();
        else if (e->getType() == RichElement::Type::NEWLINE)
            text += '\n';
    }
    return text;
}

}  // namespace ui
}  // namespace engine
