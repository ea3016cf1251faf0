/*
 * Declares a text node with its font settings, effects and measured layout. Text, font size,
 * dimensions, kerning and spacing feed relayout, whose results are read through getLines,
 * getTextSize and the node's content size. Those results are current after any setter that lays
 * out again, so callers need no separate update step. The other settings are plain values kept for
 * whoever reads them.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Font settings passed as one value. The label copies file and size into its own fields, and
// layout reads those copies, not the config.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.f;
    int outlineSize = 0;
    bool distanceFieldEnabled = false;
    bool bold = false;

    TTFConfig() = default;
    // Not explicit, so a std::string can be passed where a TTFConfig is expected, with size 12 and
    // no outline.
    TTFConfig(const std::string& file, float size = 12.f, int outline = 0)
        : fontFilePath(file), fontSize(size), outlineSize(outline) {}
};

// Text, headless. The measured size is deterministic: each character
// (UTF-8 code point) advances CHAR_ADVANCE x font size, each line is
// LINE_HEIGHT x font size; with a width set, words wrap to it; with
// dimensions set, the content size is the dimensions (a zero height
// means "as measured").
class Label : public Node {
public:
    static constexpr float CHAR_ADVANCE = 0.5f;
    static constexpr float LINE_HEIGHT = 1.2f;

    enum class Overflow { NONE, CLAMP, SHRINK, RESIZE_HEIGHT };
    enum class LabelType { TTF, BMFONT, CHARMAP, STRING_TEXTURE };

    // Makes an empty label without running a layout; the first layout comes with a setter such as
    // setString.
    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // maxLineWidth becomes the width in dimensions, with the height left as measured; 0 means no
    // wrapping.
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Counts code points, not bytes, and includes newlines and spaces.
    int getStringLength() const;
    // Lines after wrapping, so it can exceed the number of newlines plus one; 0 for empty text.
    int getStringNumLines() const { return int(lines_.size()); }
    // The text as laid out, one entry per line.
    const std::vector<std::string>& getLines() const { return lines_; }

    LabelType getLabelType() const { return type_; }
    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }
    // Also turns the label into a TTF one, whatever its type was, and lays out again with the new
    // size.
    void setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return ttfConfig_; }
    // The file name has no influence on measuring, so this and setBMFontFilePath need no relayout.
    void setSystemFontName(const std::string& font) { fontFile_ = font; type_ = LabelType::STRING_TEXTURE; }
    const std::string& getSystemFontName() const { return fontFile_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    void setBMFontFilePath(const std::string& file) { fontFile_ = file; type_ = LabelType::BMFONT; }

    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    // The width is stored as given, so with the default getOutlineSize returns -1.
    void enableOutline(const Color4B& color, int width = -1);
    bool isOutlineEnabled() const { return outlineEnabled_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    int getOutlineSize() const { return outlineSize_; }
    // The blur value is accepted but not stored.
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2), int blur = 0);
    bool isShadowEnabled() const { return shadowEnabled_; }
    const Color4B& getShadowColor() const { return shadowColor_; }
    const Size& getShadowOffset() const { return shadowOffset_; }
    void enableGlow(const Color4B& color) { glowEnabled_ = true; glowColor_ = color; }
    bool isGlowEnabled() const { return glowEnabled_; }
    void enableBold() { bold_ = true; }
    bool isBold() const { return bold_; }
    void disableEffect();

    // Alignment does not move or change the entries in getLines, so nothing is laid out again.
    void setAlignment(TextHAlignment h) { hAlign_ = h; }
    void setAlignment(TextHAlignment h, TextVAlignment v) { hAlign_ = h; vAlign_ = v; }
    void setHorizontalAlignment(TextHAlignment h) { hAlign_ = h; }
    void setVerticalAlignment(TextVAlignment v) { vAlign_ = v; }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getTextAlignment() const { return vAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    // Zero or less turns wrapping off and lets the content width follow the text.
    void setWidth(float width);
    float getWidth() const { return dimensions_.width; }
    // Affects the content size only; lines beyond the height are still kept in getLines.
    void setHeight(float height);
    float getHeight() const { return dimensions_.height; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setMaxLineWidth(float width) { setWidth(width); }
    float getMaxLineWidth() const { return dimensions_.width; }
    // Matters only when a width is set, since without one no line is ever broken apart from
    // newlines.
    void setLineBreakWithoutSpace(bool v) { breakWithoutSpace_ = v; relayout(); }
    void setOverflow(Overflow overflow) { overflow_ = overflow; relayout(); }
    Overflow getOverflow() const { return overflow_; }
    // Zero or less returns to the height derived from the font size.
    void setLineHeight(float h) { lineHeight_ = h; relayout(); }
    float getLineHeight() const;
    // May be negative to tighten the text. It changes line widths and so can change where words
    // wrap.
    void setAdditionalKerning(float k) { kerning_ = k; relayout(); }
    void setLineSpacing(float s) { lineSpacing_ = s; relayout(); }

    // The size of the text itself (before dimensions apply).
    const Size& getTextSize() const { return textSize_; }
    // Width of one line of text at the label's font size.
    float measureLine(const std::string& line) const;

protected:
    Label() = default;
    // Must run after any change to a field that it reads, or the lines and sizes go stale.
    void relayout();

    LabelType type_ = LabelType::TTF;
    std::string text_;
    std::string fontFile_;
    // Used for measuring in every label type, bitmap fonts included.
    float fontSize_ = 12.f;
    TTFConfig ttfConfig_;
    Color4B textColor_ = Color4B::WHITE;
    bool outlineEnabled_ = false;
    Color4B outlineColor_ = Color4B::BLACK;
    int outlineSize_ = 0;
    bool shadowEnabled_ = false;
    Color4B shadowColor_ = Color4B::BLACK;
    Size shadowOffset_;
    bool glowEnabled_ = false;
    Color4B glowColor_;
    bool bold_ = false;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    // The requested size. A component of zero or less means that the measured value is used
    // instead.
    Size dimensions_;
    bool breakWithoutSpace_ = false;
    Overflow overflow_ = Overflow::NONE;
    // An explicit line height; at zero getLineHeight uses the font size, for example 10 * 1.2 =
    // 12.
    float lineHeight_ = 0.f;
    float kerning_ = 0.f;
    // Extra space between neighbouring lines, not added after the last one.
    float lineSpacing_ = 0.f;
    // Written only by relayout, together with textSize_, so the two agree.
    std::vector<std::string> lines_;
    Size textSize_;
};

}  // namespace engine
