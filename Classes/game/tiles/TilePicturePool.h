#pragma once

#include <cstddef>
#include <vector>

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

// Tile pictures that left their tile, kept for the next tile of the same
// colour instead of destroying one sprite and making another. The level
// simulator switches it on for its boards (a simulated tile drops its picture
// when it is removed, and a play ends with a board full of them); a normal
// game never does.
//
// A kept picture is handed out only when it is exactly what a fresh sprite of
// the frame would be, apart from the scale and drawing order every tile
// picture is given: no parent, no other owner, no children, actions or
// timers, and every look a test can read as on a fresh one. Anything else is
// let go.
class TilePicturePool {
public:
    TilePicturePool() = default;
    ~TilePicturePool();
    TilePicturePool(const TilePicturePool&) = delete;
    TilePicturePool& operator=(const TilePicturePool&) = delete;
    TilePicturePool(TilePicturePool&& other) noexcept;
    TilePicturePool& operator=(TilePicturePool&& other) noexcept;

    // Switches the pool on with what `kept` holds.
    void turnOn(TilePicturePool&& kept);
    bool isOn() const { return on_; }

    // Takes a reference to a picture that may become free (it is checked
    // when handed out). Does nothing while off or full.
    void keep(engine::Sprite* picture);
    // A kept picture showing `frame` that looks as fresh, with the pool's
    // reference handed to the caller; null when there is none.
    engine::Sprite* take(engine::SpriteFrame* frame);

    // Everything kept, for a next board; this pool is off afterwards.
    TilePicturePool handOver();

    size_t size() const;
    // Enough for a few boards' worth of one colour.
    static constexpr size_t kMaxPerFrame = 96;

private:
    struct Shelf {
        engine::SpriteFrame* frame;       // retained
        engine::Sprite* reference;        // a fresh sprite of the frame, retained
        std::vector<engine::Sprite*> kept;  // retained
    };
    Shelf* shelfFor(engine::SpriteFrame* frame, bool make);
    void releaseAll();

    std::vector<Shelf> shelves_;
    bool on_ = false;
};
