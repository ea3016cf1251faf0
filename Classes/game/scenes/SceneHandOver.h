#pragma once

namespace engine {
class Scene;
}

// The one rule by which scenes are built and let go. Every scene is handed to
// the autorelease pool when it is built (a create(), or the build() of the
// scenes built directly), so the director is its only lasting owner; code
// that keeps a scene across frames before showing it holds its own
// reference. Constants::_currentScene and _previousScene are records only:
// nothing releases what they point at, so a scene is freed exactly once,
// when the director lets it go, whoever built it and however it was left.
namespace SceneHandOver {

enum class Record {
    CurrentAndPrevious,  // the usual case
    CurrentOnly,         // the title scene rebuilt after a login result
};

// The first scene of the run.
void runFirst(engine::Scene* scene);
// Replaces the running scene through a black fade of that many seconds
// (none at 0).
void replace(engine::Scene* next, float fadeSeconds, Record record = Record::CurrentAndPrevious);
// What the launch scene does on entry with the scene it replaced: the slot
// is cleared, never released.
void forgetPrevious();

}  // namespace SceneHandOver
