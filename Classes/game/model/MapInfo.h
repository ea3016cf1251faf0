#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class ShaderProgram;
}

// A level node of a map piece.
struct MapNode {
    int32_t id = 0;
    int32_t posX = 0;
    int32_t posY = 0;
};

// A decoration picture of a map piece; size and shading are set by the map
// scene when it places the picture.
struct MapImg {
    std::string name;
    int32_t posX = 0;
    int32_t posY = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t shaderOffset = 0;
    engine::ShaderProgram* shaderState = nullptr;
};

// A skeletal animation of a map piece, with the animation names to play.
struct MapAnim {
    std::string name;
    std::vector<std::string> anim;
    int32_t posX = 0;
    int32_t posY = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t shaderOffset = 0;
    engine::ShaderProgram* shaderState = nullptr;
};

// A particle effect of a map piece.
struct MapPartEff {
    std::string name;
    int32_t posX = 0;
    int32_t posY = 0;
};

// One map piece as described by its "map/map_N/map_desc.json". Positions are
// relative to the piece.
class MapInfo {
public:
    int32_t map_index = 0;
    int32_t lvl_start = 0;
    int32_t lvl_end = 0;
    std::vector<MapNode> nodes;  // element k is the node of level lvl_start + k
    std::vector<MapImg> child_images;
    std::vector<MapAnim> child_anims;
    std::vector<MapPartEff> part_effs;
    // Height of the piece on screen; 0 as loaded, set by the map scene.
    int32_t height = 0;
};

// Total height of the map window's content (the map's scroll area), set by
// the map scene when it lays the window out.
extern int max_height;
