#pragma once

namespace engine {
class Scene;
}

// Once the scene runs, slides a framed pop-up with a generated button in over
// it, presses the button and lets the pop-up slide out, logging each step.
void addDemoPopup(engine::Scene* scene);
