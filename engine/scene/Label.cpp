/*
 * Lays out text by counting characters instead of reading a font. Setters that affect the measured
 * size store their value and call relayout, which rebuilds the lines, the text size and the node's
 * content size together. The create methods build on createWithTTF, except the plain create, and
 * then adjust the type or style. Outline, shadow, colour and alignment are only recorded and never
 * change the layout.
 */
#include "engine/scene/Label.h"

#include <algorithm>

namespace engine {

namespace {

// Counts every byte except UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts once.
size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Splits at UTF-8 character boundaries.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t j = i + 1;
        while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

Label* finish(Label* l) {
    l->autorelease();
    return l;
}

}  // namespace

Label* Label::create() {
    auto* l = new Label();
    l->init();
    return finish(l);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    auto* l = new Label();
    l->init();
    l->type_ = LabelType::TTF;
    l->fontFile_ = fontFile;
    l->fontSize_ = fontSize;
    l->ttfConfig_ = TTFConfig(fontFile, fontSize);
    l->hAlign_ = h;
    l->vAlign_ = v;
    // The font size and dimensions are set directly, before setString, so that one relayout sees
    // them all.
    l->dimensions_ = dimensions;
    l->setString(text);
    return finish(l);
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment h, int maxLineWidth) {
    Label* l = createWithTTF(text, config.fontFilePath, config.fontSize, Size(float(maxLineWidth), 0.f), h);
    // Replaces the config built by the inner call, which carried only the file and size. Outline
    // and bold play no part in measuring, so no new layout is needed.
    l->ttfConfig_ = config;
    if (config.outlineSize > 0) {
        l->outlineEnabled_ = true;
        l->outlineSize_ = config.outlineSize;
    }
    l->bold_ = config.bold;
    return l;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    Label* l = createWithTTF(text, font, fontSize, dimensions, h, v);
    l->type_ = LabelType::STRING_TEXTURE;
    return l;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment h,
                               int maxLineWidth) {
    // The layout uses a font size of 32, so each character advances 16 until the size or kerning
    // is changed.
    Label* l = createWithTTF(text, fntFile, 32.f, Size(float(maxLineWidth), 0.f), h);
    l->type_ = LabelType::BMFONT;
    return l;
}

bool Label::init() {
    anchorPoint_ = Vec2(0.5f, 0.5f);
    return true;
}

void Label::setString(const std::string& text) {
    text_ = text;
    relayout();
}

int Label::getStringLength() const { return int(codePoints(text_)); }

void Label::setTTFConfig(const TTFConfig& config) {
    ttfConfig_ = config;
    type_ = LabelType::TTF;
    fontFile_ = config.fontFilePath;
    fontSize_ = config.fontSize;
    // A config without an outline leaves an outline enabled earlier as it was.
    if (config.outlineSize > 0) {
        outlineEnabled_ = true;
        outlineSize_ = config.outlineSize;
    }
    relayout();
}

void Label::setSystemFontSize(float size) {
    fontSize_ = size;
    relayout();
}

void Label::enableOutline(const Color4B& color, int width) {
    outlineEnabled_ = true;
    outlineColor_ = color;
    outlineSize_ = width;
}

void Label::enableShadow(const Color4B& color, const Size& offset, int) {
    shadowEnabled_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

void Label::disableEffect() {
    // Colours and the shadow offset keep their values, and bold is not touched.
    outlineEnabled_ = shadowEnabled_ = glowEnabled_ = false;
    outlineSize_ = 0;
}

void Label::setWidth(float width) {
    dimensions_.width = width;
    relayout();
}

void Label::setHeight(float height) {
    dimensions_.height = height;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    relayout();
}

float Label::getLineHeight() const { return lineHeight_ > 0.f ? lineHeight_ : fontSize_ * LINE_HEIGHT; }

float Label::measureLine(const std::string& line) const {
    // Kerning is added for every character, the last included: 4 characters at size 10 with
    // kerning 1 measure 4 * (5 + 1) = 24.
    return float(codePoints(line)) * (fontSize_ * CHAR_ADVANCE + kerning_);
}

// Splits the text at newlines, wraps each paragraph if a width is set, then derives the sizes from
// the finished lines. It reads only the stored fields, so it can be run again at any time.
void Label::relayout() {
    lines_.clear();
    const float width = dimensions_.width;
    size_t start = 0;
    // The <= lets a trailing newline produce a last empty line: "a\n" gives "a" and "". Empty text
    // gives no lines at all.
    while (start <= text_.size() && !text_.empty()) {
        size_t nl = text_.find('\n', start);
        std::string para = text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (width <= 0.f) {
            lines_.push_back(para);
        } else {
            // Greedy word wrap; a word longer than the width stays whole
            // unless breaking without spaces is allowed.
            std::string line;
            size_t i = 0;
            bool any = false;
            // Here too <= matters: an empty paragraph passes through once and yields its blank
            // line.
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                std::string candidate = line.empty() ? word : line + " " + word;
                // At size 10 and width 30 six characters fit, so "aa bb cc" becomes "aa bb" (25)
                // and "cc", as the whole would measure 40. An empty line takes the word whatever
                // its length.
                if (!line.empty() && measureLine(candidate) > width) {
                    lines_.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (breakWithoutSpace_) {
                    // Cuts off full heads until the rest fits: at size 10 and width 12, "abcde"
                    // gives "ab", "cd" and leaves "e" in line, where the next word may join it. A
                    // single character is never split, which ends the loop for very small widths.
                    while (measureLine(line) > width && codePoints(line) > 1) {
                        auto chars = characters(line);
                        std::string head;
                        size_t k = 0;
                        while (k < chars.size() && measureLine(head + chars[k]) <= width) head += chars[k++];
                        // Takes at least one character even if it is too wide; otherwise the rest
                        // would never shrink.
                        if (head.empty()) head = chars[k++];
                        lines_.push_back(head);
                        line.clear();
                        for (; k < chars.size(); ++k) line += chars[k];
                    }
                }
                any = true;
                if (sp == std::string::npos) break;
                i = sp + 1;
            }
            if (any) lines_.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    float w = 0.f;
    for (const std::string& l : lines_) w = std::max(w, measureLine(l));
    float lh = getLineHeight();
    // Spacing goes between lines only: two lines at size 10 with spacing 3 are 2 * 12 + 3 = 27
    // high. The empty case is separate because size() - 1 would wrap around.
    float h = lines_.empty() ? 0.f : float(lines_.size()) * lh + float(lines_.size() - 1) * lineSpacing_;
    textSize_ = Size(w, h);
    // Width and height are decided separately. A set width is used even when a long unbroken word
    // makes the text wider; textSize_ still shows the real extent.
    setContentSize(Size(dimensions_.width > 0.f ? dimensions_.width : w,
                        dimensions_.height > 0.f ? dimensions_.height : h));
}

}  // namespace engine
