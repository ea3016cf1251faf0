// Board operations that belong to the idle hint, the hazard and belt steps
// and the level-end sequence. They are built with that code; until then the
// board shows no hint, its hazards and belts never take a turn step and a
// won level does not turn its leftover moves into power-ups. Whoever builds
// them replaces this file.
#include "game/layers/LayerGameGrid.h"

void LayerGameGrid::HighlightTiles(float) {}
void LayerGameGrid::showFtue(bool) {}
void LayerGameGrid::clearFtue() {}
void LayerGameGrid::levelFinishSequence() {}
bool LayerGameGrid::updateHazards() { return false; }
bool LayerGameGrid::moveConveyerBelt() { return false; }
