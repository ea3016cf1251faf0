/*
 * Gives the process-wide screen pointer and the device-name slots their storage.
 */
#include "game/core/GlobalRefrences.h"

LayerSharingGarden* GlobalRefrences::layerSharingGarden = nullptr;

std::string devicesList[kDevicesListSize];
