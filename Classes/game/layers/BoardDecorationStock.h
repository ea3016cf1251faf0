#pragma once

#include <cstddef>
#include <vector>

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

// The fixed pictures of a board (cell backgrounds, border pieces), kept from
// one board to the next so that a rebuilt board of the same layout re-adds
// them instead of making and destroying a few hundred sprites per level.
// The level simulator rebuilds the board for every play; a normal game
// never switches it on and builds every picture fresh.
//
// A recording stock holds a reference to each picture the board made, in the
// order it made them. Handed to the next board, a picture is reused only
// where a fresh build would make the same one: the same cell, the frame the
// frame cache gives now, and nothing touched it since (no parent, no other
// owner, untouched looks). The first mismatch drops the rest.
class BoardDecorationStock {
public:
    BoardDecorationStock() = default;
    ~BoardDecorationStock();
    BoardDecorationStock(const BoardDecorationStock&) = delete;
    BoardDecorationStock& operator=(const BoardDecorationStock&) = delete;
    BoardDecorationStock(BoardDecorationStock&& other) noexcept;
    BoardDecorationStock& operator=(BoardDecorationStock&& other) noexcept;

    // From now on the pictures made are recorded; `spare` (what an earlier
    // board recorded) is offered for reuse.
    void startRecording(BoardDecorationStock&& spare);
    bool isRecording() const { return recording_; }

    // The spare picture for the cell if it is the one a fresh build would
    // make now; it joins the record. Null otherwise (the spare stock is then
    // dropped, unless there is no frame at all: nothing was recorded for it).
    engine::Sprite* reuse(int address, engine::SpriteFrame* frame);
    // Records a freshly made picture (holds a reference to it).
    void keep(engine::Sprite* sprite, int address);

    // What was recorded, as the spare stock of a next board; this stock stops
    // recording.
    BoardDecorationStock handOver();

    size_t recordedCount() const { return recorded_.size(); }
    size_t spareCount() const { return spare_.size() - nextSpare_; }

private:
    struct Piece {
        engine::Sprite* sprite;
        int address;
    };
    void dropSpare();
    void releaseAll();

    std::vector<Piece> recorded_;
    std::vector<Piece> spare_;
    size_t nextSpare_ = 0;
    bool recording_ = false;
};
