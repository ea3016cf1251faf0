#include "game/core/GlobalRefrences.h"

LayerSharingGarden* GlobalRefrences::layerSharingGarden = nullptr;
