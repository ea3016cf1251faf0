#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine

class LayerIntro;

// The level frames a scene may hold (the level intro, the result screens),
// looked up by pointer only: a frame that already slid out and went is never
// touched.
namespace LevelFrames {
// Whether `node` is one of the scene's own children.
bool isChildOf(const engine::Scene* scene, const engine::Node* node);
// The level start's intro when it lies on `scene`, else null.
LayerIntro* openIntro(const engine::Scene* scene);
}  // namespace LevelFrames
