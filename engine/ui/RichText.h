#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// One run of a rich text.
class RichElement : public Ref {
public:
    enum class Type { TEXT, IMAGE, CUSTOM, NEWLINE };
    Type getType() const { return type_; }
    int getTag() const { return tag_; }
    const Color3B& getColor() const { return color_; }
    uint8_t getOpacity() const { return opacity_; }

protected:
    RichElement(Type type, int tag, const Color3B& color, uint8_t opacity)
        : type_(type), tag_(tag), color_(color), opacity_(opacity) {}

private:
    Type type_;
    int tag_;
    Color3B color_;
    uint8_t opacity_;
};

class RichElementText : public RichElement {
public:
    static RichElementText* create(int tag, const Color3B& color, uint8_t opacity,
                                   const std::string& text, const std::string& fontName,
                                   float fontSize);
    const std::string& getText() const { return text_; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }

private:
    RichElementText(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                    const std::string& fontName, float fontSize)
        : RichElement(Type::TEXT, tag, color, opacity),
          text_(text),
          fontName_(fontName),
          fontSize_(fontSize) {}

    std::string text_;
    std::string fontName_;
    float fontSize_;
};

class RichElementNewLine : public RichElement {
public:
    static RichElementNewLine* create(int tag, const Color3B& color, uint8_t opacity);

private:
    RichElementNewLine(int tag, const Color3B& color, uint8_t opacity)
        : RichElement(Type::NEWLINE, tag, color, opacity) {}
};

// Text made of styled runs laid out in a box. Headless: it keeps the runs in
// order (retained); getText() is their text joined.
class RichText : public Widget {
public:
    static RichText* create();
    ~RichText() override;

    void pushBackElement(RichElement* element);
    void insertElement(RichElement* element, int index);
    void removeElement(int index);
    void removeElement(RichElement* element);
    int getElementCount() const { return int(elements_.size()); }
    RichElement* getElement(int index) const;

    void formatText() { formatted_ = true; }
    bool isFormatted() const { return formatted_; }
    std::string getText() const;
    void setVerticalSpace(float space) { verticalSpace_ = space; }
    float getVerticalSpace() const { return verticalSpace_; }

protected:
    RichText() = default;

private:
    std::vector<RichElement*> elements_;
    bool formatted_ = false;
    float verticalSpace_ = 0.f;
};

}  // namespace ui
}  // namespace engine
