/*
 * Draws a scene graph into a bitmap on the CPU in two passes. The first walks the tree and records
 * a command per visible node with its canvas transform, clip rectangle and opacity; the second
 * sorts the commands by global Z and draws them by node type. Nearly all drawing ends in two
 * fillers, one for rectangles and one for polygons, which test pixel centres and hand the hits to
 * a single blend step. Canvas coordinates run upwards from the bottom left, and only that blend
 * step converts them to the bitmap's top-down rows.
 */
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/PlaceholderColor.h"
#include "engine/render/ScreenRegion.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/ui/VideoPlayer.h"

namespace engine {
namespace render {

namespace {

struct Rgba {
    float r, g, b, a;  // 0..1, straight alpha
};

// One node to draw: where, inside what, how opaque.
struct Command {
    // Not owned. The tree must stay unchanged between collecting and drawing, which paint()
    // ensures by doing both in one call.
    Node* node;
    AffineTransform toCanvas;
    Rect clip;  // canvas pixels
    float opacity;
    float globalZ;
};

// Multiplies two byte colours into 0..1; 65025 is 255 * 255, so base 200 under a white tint gives
// 200 / 255. Alpha is passed through, since node opacity is applied later by the fillers.
Rgba tinted(const Color3B& base, const Color3B& tint, float alpha) {
    return {base.r * tint.r / 65025.f, base.g * tint.g / 65025.f, base.b * tint.b / 65025.f, alpha};
}

class Painter {
public:
    explicit Painter(Bitmap& canvas) : canvas_(canvas) {}

    // Records the subtree in drawing order. The clip is passed by value, so narrowing it here
    // affects this node and its descendants but not its siblings. An invisible node, or one whose
    // clip area misses the current clip, drops its whole subtree.
    void collect(Node* node, const AffineTransform& parentToCanvas, Rect clip) {
        if (!node->isVisible()) return;
        const AffineTransform t = parentToCanvas.concat(node->getNodeToParentTransform());
        Rect area;
        if (clipAreaOf(node, &area) && !intersect(clip, t.applyRect(area), &clip)) return;
        // A transition draws the scene it leaves, then the one it brings.
        if (auto* fade = dynamic_cast<TransitionScene*>(node))
            for (Scene* shown : {fade->getOutScene(), fade->getInScene()})
                if (shown) collect(shown, t, clip);
        // The two loops below rely on this order: they split the children at local Z 0. Children
        // at -1, 0 and 2 are recorded as -1, the node itself, 0, 2, so negative ones lie behind
        // their parent.
        node->sortAllChildren();
        const auto& children = node->getChildren();
        size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collect(children[i], t, clip);
        commands_.push_back({node, t, clip, node->getDisplayedOpacity() / 255.f, node->getGlobalZOrder()});
        for (; i < children.size(); ++i) collect(children[i], t, clip);
    }

    void run() {
        // The sort has to be stable: nodes of equal global Z must keep the order of the walk, or
        // overlapping nodes would swap. It spans the whole tree, so a child with a lower global Z
        // than its parent is drawn before it.
        std::stable_sort(commands_.begin(), commands_.end(),
                         [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; });
        for (const Command& c : commands_) draw(c);
    }

private:
    void draw(const Command& c) {
        // Skips just this node; its children have commands with opacities of their own.
        if (c.opacity <= 0.f) return;
        // The first matching type wins, so a class derived from a listed one is drawn like its
        // base. A node of none of these types draws nothing itself and serves as a container.
        if (auto* label = dynamic_cast<Label*>(c.node)) return drawLabel(c, label);
        if (auto* layer = dynamic_cast<LayerColor*>(c.node)) return drawLayer(c, layer);
        if (auto* sprite = dynamic_cast<Sprite*>(c.node)) return drawSprite(c, sprite);
        if (auto* shapes = dynamic_cast<DrawNode*>(c.node)) return drawShapes(c, shapes);
        if (auto* texture = dynamic_cast<RenderTexture*>(c.node)) return drawTexture(c, texture);
        if (auto* video = dynamic_cast<ui::VideoPlayer*>(c.node)) return drawVideo(c, video);
        if (auto* fade = dynamic_cast<TransitionFade*>(c.node)) return drawFade(c, fade);
    }

    // A playing video shows as a box of its file's colour.
    void drawVideo(const Command& c, ui::VideoPlayer* video) {
        if (!video->isPlaying()) return;
        const std::string& file = video->getFileName().empty() ? video->getURL() : video->getFileName();
        const Rgba colour = tinted(placeholderColor(file), video->getDisplayedColor(), 1.f);
        const Size& s = video->getContentSize();
        fillRect(c, Rect(0, 0, s.width, s.height), [&](float, float, bool) { return colour; });
    }

    // The fade's cover lies over both scenes, across the whole canvas.
    void drawFade(const Command& c, TransitionFade* fade) {
        const Rgba colour = tinted(fade->getFadeColor(), Color3B::WHITE, fade->getCoverOpacity() / 255.f);
        Command whole = c;
        // The identity transform makes the rectangle below count in canvas pixels, whatever the
        // node's own position or scale. The copied command still keeps the node's clip and
        // opacity.
        whole.toCanvas = AffineTransform();
        fillRect(whole, Rect(0, 0, float(canvas_.width), float(canvas_.height)), [&](float, float, bool) { return colour; });
    }

    // Lays a straight-alpha colour over the pixel at (x, y), which must be inside the canvas;
    // pixelRange() sees to that for the fillers.
    void blend(int x, int y, const Rgba& src) {
        if (src.a <= 0.f) return;
        // Canvas y points up while rows are stored from the top, so y = 0 is the last row.
        uint8_t* d = canvas_.at(x, canvas_.height - 1 - y);
        const float da = d[3] / 255.f, oa = src.a + da * (1.f - src.a);
        auto mix = [&](float s, uint8_t dst) {
            // Colours are weighted by alpha and divided by the resulting alpha, because the canvas
            // is not premultiplied. White at alpha 0.5 over opaque black gives 0.5, stored as 128;
            // over a fully transparent pixel it stays white and only the alpha becomes 0.5.
            float v = oa > 0.f ? (s * src.a + dst / 255.f * da * (1.f - src.a)) / oa : 0.f;
            return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
        };
        d[0] = mix(src.r, d[0]);
        d[1] = mix(src.g, d[1]);
        d[2] = mix(src.b, d[2]);
        d[3] = uint8_t(std::lround(std::clamp(oa, 0.f, 1.f) * 255.f));
    }

    // The canvas pixels to visit for a canvas-space area, clipped.
    bool pixelRange(const Command& c, const Rect& area, int* x0, int* y0, int* x1, int* y1) const {
        // Bounds are rounded outwards and half-open: an area from x = 2.3 to 5.1 gives x0 = 2 and
        // x1 = 6, so columns 2 to 5 are visited. The callers still test each pixel centre, as the
        // outer columns may be barely covered. False means there is nothing to visit.
        Rect r;
        if (!intersect(area, c.clip, &r) || !intersect(r, Rect(0, 0, float(canvas_.width), float(canvas_.height)), &r))
            return false;
        *x0 = int(std::floor(r.getMinX())), *x1 = int(std::ceil(r.getMaxX()));
        *y0 = int(std::floor(r.getMinY())), *y1 = int(std::ceil(r.getMaxY()));
        *x0 = std::max(*x0, 0), *y0 = std::max(*y0, 0);
        *x1 = std::min(*x1, canvas_.width), *y1 = std::min(*y1, canvas_.height);
        return *x0 < *x1 && *y0 < *y1;
    }

    // Fills a rectangle of the node's space; sample(u, v, edge) gives the
    // colour at (u, v) in 0..1 from the lower left, edge telling whether the
    // pixel lies on the rectangle's border.
    template <typename Sample>
    void fillRect(const Command& c, const Rect& local, Sample sample) {
        if (local.size.width <= 0 || local.size.height <= 0) return;
        const float det = c.toCanvas.a * c.toCanvas.d - c.toCanvas.b * c.toCanvas.c;
        // A node scaled to nothing along an axis has no inverse transform and covers no area.
        if (std::fabs(det) < 1e-6f) return;
        int x0, y0, x1, y1;
        if (!pixelRange(c, c.toCanvas.applyRect(local), &x0, &y0, &x1, &y1)) return;
        const AffineTransform inv = c.toCanvas.inverse();
        // The determinant is the area scale and its root the mean length scale: at a uniform scale
        // of 2 it is 4, which makes the edge 1 unit wide.
        const float edge = 2.f / std::sqrt(std::fabs(det));  // two pixels in node units
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Works backwards from the canvas: the pixel's centre is mapped into node space
                // and tested there, so rotation and skew leave no holes between samples.
                const Vec2 p(x + 0.5f, y + 0.5f);
                if (!c.clip.containsPoint(p)) continue;
                const Vec2 q = inv.apply(p);
                const float u = (q.x - local.getMinX()) / local.size.width;
                const float v = (q.y - local.getMinY()) / local.size.height;
                if (u < 0.f || u > 1.f || v < 0.f || v > 1.f) continue;
                const bool onEdge = q.x - local.getMinX() < edge || local.getMaxX() - q.x < edge ||
                                    q.y - local.getMinY() < edge || local.getMaxY() - q.y < edge;
                Rgba s = sample(u, v, onEdge);
                // Node opacity joins here, so samplers return just the alpha of their own colour.
                s.a *= c.opacity;
                blend(x, y, s);
            }
    }

    // Even-odd fill of a polygon given in the node's space.
    void fillPolygon(const Command& c, const std::vector<Vec2>& local, const Rgba& colour) {
        if (local.size() < 3 || colour.a <= 0.f) return;
        std::vector<Vec2> pts;
        // Starts at the first point rather than as an empty rectangle, which would pull the canvas
        // origin into the bounds.
        Rect bounds(c.toCanvas.apply(local[0]), Size());
        for (const Vec2& p : local) {
            pts.push_back(c.toCanvas.apply(p));
            bounds = bounds.unionWithRect(Rect(pts.back(), Size()));
        }
        int x0, y0, x1, y1;
        if (!pixelRange(c, bounds, &x0, &y0, &x1, &y1)) return;
        Rgba s = colour;
        s.a *= c.opacity;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Vec2 p(x + 0.5f, y + 0.5f);
                if (!c.clip.containsPoint(p)) continue;
                bool inside = false;
                // Casts a ray to the right and flips on each side it crosses; j trails i, so the
                // first round tests the closing side from the last point to the first. Comparing
                // both ends with the same strict test skips horizontal sides, which keeps the
                // division below from dividing by zero, and counts a corner shared by two sides
                // consistently.
                for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
                    if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                        p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                        inside = !inside;
                if (inside) blend(x, y, s);
            }
    }

    void fillSegment(const Command& c, const Vec2& a, const Vec2& b, float halfWidth, const Rgba& colour) {
        Vec2 d = b - a;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Two equal points give no direction to divide by, so they draw nothing.
        if (len <= 0.f) return;
        // The normal, as long as half the width: for d = (3, 4) and halfWidth 0.5 it is (-0.4,
        // 0.3). The corners are then listed around the strip; in a crossed order the even-odd fill
        // would leave a bow tie.
        const Vec2 n(-d.y / len * halfWidth, d.x / len * halfWidth);
        fillPolygon(c, {a + n, b + n, b - n, a - n}, colour);
    }

    // Approximates the circle by 32 corners in node space, so the node's transform can stretch it
    // into an ellipse.
    static std::vector<Vec2> circle(const Vec2& centre, float radius) {
        std::vector<Vec2> pts;
        for (int i = 0; i < 32; ++i) {
            const float t = float(i) * 6.2831853f / 32.f;
            pts.emplace_back(centre.x + radius * std::cos(t), centre.y + radius * std::sin(t));
        }
        return pts;
    }

    void drawLayer(const Command& c, LayerColor* layer) {
        const Rgba colour = tinted(layer->getDisplayedColor(), Color3B::WHITE, 1.f);
        const Size& s = layer->getContentSize();
        fillRect(c, Rect(0, 0, s.width, s.height), [&](float, float, bool) { return colour; });
    }

    // Decodes a file once per Painter. A failure is kept too, as an empty bitmap, so sprites
    // sharing a bad file do not read it again. The returned pointer stays valid while other files
    // are added, because std::map does not move its elements.
    const Bitmap* pixelsOf(const std::string& file) {
        auto it = decoded_.find(file);
        if (it != decoded_.end()) return it->second.empty() ? nullptr : &it->second;
        Bitmap bitmap;
        if (!decodeImage(FileUtils::getInstance()->getDataFromFile(file), &bitmap)) bitmap = Bitmap();
        auto& kept = decoded_[file] = std::move(bitmap);
        return kept.empty() ? nullptr : &kept;
    }

    // Chooses among three looks: the decoded picture, a bordered box in the colour of its name, or
    // a plain rectangle when there is no name either.
    void drawSprite(const Command& c, Sprite* sprite) {
        const Size& s = sprite->getContentSize();
        const Rect quad(0, 0, s.width, s.height);
        const Color3B tint = sprite->getDisplayedColor();
        Texture2D* texture = sprite->getTexture();
        const Bitmap* pixels = texture && texture->hasImage() ? pixelsOf(texture->getPath()) : nullptr;
        if (pixels) {
            SpriteFrame* frame = sprite->getSpriteFrame();
            // The part of the picture to show, in picture pixels from the top left.
            const Rect src = frame ? frame->getRect() : sprite->getTextureRect();
            const bool flipX = sprite->isFlippedX(), flipY = sprite->isFlippedY();
            fillRect(c, quad, [&](float u, float v, bool) {
                if (flipX) u = 1.f - u;
                if (flipY) v = 1.f - v;
                // v rises from the bottom while picture rows count from the top, hence 1 - v: with
                // src at y = 10 and 20 high, v = 0.75 reads row 15.
                int px = int(src.getMinX() + u * src.size.width), py = int(src.getMinY() + (1.f - v) * src.size.height);
                // u and v may be exactly 1, which would index one past the last column of a whole
                // picture.
                px = std::clamp(px, 0, pixels->width - 1), py = std::clamp(py, 0, pixels->height - 1);
                const uint8_t* p = pixels->at(px, py);
                return tinted(Color3B(p[0], p[1], p[2]), tint, p[3] / 255.f);
            });
            return;
        }
        std::string name = sprite->getSpriteFrameName();
        if (name.empty()) name = sprite->getTextureFile();
        if (name.empty()) {
            // An untextured sprite is a plain rectangle of its colour.
            const Rgba plain = tinted(Color3B::WHITE, tint, 1.f);
            fillRect(c, quad, [&](float, float, bool) { return plain; });
            return;
        }
        const Color3B base = placeholderColor(name);
        const Rgba fill = tinted(base, tint, 1.f);
        const Rgba edge = tinted(Color3B(base.r / 2, base.g / 2, base.b / 2), tint, 1.f);
        fillRect(c, quad, [&](float, float, bool onEdge) { return onEdge ? edge : fill; });
    }

    void drawLabel(const Command& c, Label* label) {
        const auto& lines = label->getLines();
        if (lines.empty()) return;
        const Size& s = label->getContentSize();
        const float lineH = label->getLineHeight();
        const float block = lineH * float(lines.size());
        // The y of the block's upper edge, moving down a line per round. In a label 100 high, two
        // centred lines of 20 start at (100 + 40) / 2 = 70; their boxes then span y 53 to 67 and
        // 33 to 47.
        float top = s.height;
        if (label->getVerticalAlignment() == TextVAlignment::CENTER) top = (s.height + block) / 2.f;
        if (label->getVerticalAlignment() == TextVAlignment::BOTTOM) top = block;
        const Color4B& text = label->getTextColor();
        const Rgba colour = tinted(Color3B(text.r, text.g, text.b), label->getDisplayedColor(), text.a / 255.f);
        for (size_t i = 0; i < lines.size(); ++i, top -= lineH) {
            // A line wider than the label is cut to the label's width; a label without a width
            // uses the measured one.
            const float w = std::min(label->measureLine(lines[i]), s.width > 0 ? s.width : label->measureLine(lines[i]));
            float x = 0.f;
            if (label->getHorizontalAlignment() == TextHAlignment::CENTER) x = (s.width - w) / 2.f;
            if (label->getHorizontalAlignment() == TextHAlignment::RIGHT) x = s.width - w;
            // The box of a line spans the letters' body, not the line gap.
            fillRect(c, Rect(x, top - lineH * 0.85f, w, lineH * 0.7f), [&](float, float, bool) { return colour; });
        }
    }

    void drawShapes(const Command& c, DrawNode* node) {
        using Kind = DrawNode::ShapeKind;
        const Color3B tint = node->getDisplayedColor();
        for (const auto& shape : node->getShapes()) {
            // Shape alpha is taken as 0..1 already, so it is not divided by 255 as the byte alphas
            // are.
            const Rgba fill = tinted(Color3B(shape.fillColor), tint, shape.fillColor.a);
            const Rgba border = tinted(Color3B(shape.borderColor), tint, shape.borderColor.a);
            const auto& p = shape.points;
            switch (shape.kind) {
                case Kind::DOT:
                case Kind::SOLID_CIRCLE:
                    if (!p.empty()) fillPolygon(c, circle(p[0], shape.radius), fill);
                    break;
                case Kind::CIRCLE:
                    if (!p.empty()) outline(c, circle(p[0], shape.radius), 0.5f, border);
                    break;
                case Kind::LINE:
                case Kind::SEGMENT:
                    // The half width is at least 0.5, so a line with radius 0 is still one node
                    // unit thick.
                    if (p.size() >= 2) fillSegment(c, p[0], p[1], std::max(shape.radius, 0.5f), border);
                    break;
                case Kind::RECT:
                    outline(c, p, 0.5f, border);
                    break;
                case Kind::SOLID_RECT:
                case Kind::TRIANGLE:
                    fillPolygon(c, p, fill);
                    break;
                case Kind::POLYGON:
                    fillPolygon(c, p, fill);
                    // Drawn after the fill because it straddles the sides: a border 4 wide covers
                    // 2 units inside the polygon and 2 outside.
                    if (shape.borderWidth > 0.f) outline(c, p, shape.borderWidth / 2.f, border);
                    break;
            }
        }
    }

    void outline(const Command& c, const std::vector<Vec2>& pts, float halfWidth, const Rgba& colour) {
        // The modulo joins the last point to the first. An empty list skips the loop, so it is not
        // taken with a size of zero.
        for (size_t i = 0; i < pts.size(); ++i) fillSegment(c, pts[i], pts[(i + 1) % pts.size()], halfWidth, colour);
    }

    // Sizes the quad by the texture's pixels, one per node unit, not by the content size.
    void drawTexture(const Command& c, RenderTexture* texture) {
        const int w = texture->getPixelWidth(), h = texture->getPixelHeight();
        if (w <= 0 || h <= 0) return;
        const auto& px = texture->getPixels();
        const Color3B tint = texture->getDisplayedColor();
        fillRect(c, Rect(0, 0, float(w), float(h)), [&](float u, float v, bool) {
            // Row 0 is the top one, so v = 1 reads y = 0; the clamp covers u = 1 and v = 0, which
            // would land one past the end.
            const int x = std::clamp(int(u * w), 0, w - 1), y = std::clamp(int((1.f - v) * h), 0, h - 1);
            const uint8_t* p = px.data() + (size_t(y) * w + x) * 4;
            return tinted(Color3B(p[0], p[1], p[2]), tint, p[3] / 255.f);
        });
    }

    Bitmap& canvas_;
    std::vector<Command> commands_;
    std::map<std::string, Bitmap> decoded_;  // by file; empty when it has no pixels
};

}  // namespace

// Paints over what the canvas already holds without clearing it. The picture cache lives in the
// Painter, so it lasts for this call and a later paint reads the files again.
void paint(Node* node, const AffineTransform& parentToCanvas, Bitmap& canvas) {
    if (!node || canvas.empty()) return;
    Painter painter(canvas);
    painter.collect(node, parentToCanvas, Rect(0, 0, float(canvas.width), float(canvas.height)));
    painter.run();
}

Bitmap renderScreen() {
    const Rect screen = screenRect();
    // At least one pixel each way, so paint() does not turn down an empty canvas.
    Bitmap canvas(std::max(1, int(std::lround(screen.size.width))), std::max(1, int(std::lround(screen.size.height))));
    // The constructor zeroed the pixels; setting each fourth byte makes that transparent black
    // opaque, and it is what remains when no scene is running.
    for (size_t i = 3; i < canvas.rgba.size(); i += 4) canvas.rgba[i] = 255;
    AffineTransform toCanvas;
    // Shifts the visible area's lower left corner to the canvas origin: if the area starts at x =
    // 40, a point at x = 40 lands in column 0.
    toCanvas.tx = -screen.getMinX();
    toCanvas.ty = -screen.getMinY();
    if (Scene* scene = Director::getInstance()->getRunningScene()) paint(scene, toCanvas, canvas);
    return canvas;
}

}  // namespace render
}  // namespace engine
