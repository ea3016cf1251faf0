/*
 * Finds the grid by casting the objective board; null when that fails.
 */
#include "game/objectives/ObjectiveScene.h"

#include "game/layers/LayerGameGrid.h"

LayerGameGrid* ObjectiveScene::getGrid() { return dynamic_cast<LayerGameGrid*>(getObjectiveBoard()); }
