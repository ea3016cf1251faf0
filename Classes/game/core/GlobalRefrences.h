#pragma once

#include <string>

class LayerSharingGarden;

// Process-wide pointers to screens that outlive the code that opened them.
class GlobalRefrences {
public:
    GlobalRefrences() = delete;

    // The sharing garden that asked for a rewarded video to double its gift;
    // the map's reward step finds it here. Null at load; the garden clears it
    // when it is destroyed.
    static LayerSharingGarden* layerSharingGarden;
};

// The sharing garden's nearby-device slots: the names of the first peers of
// the last peer list, by position. Empty at load.
constexpr int kDevicesListSize = 5;
extern std::string devicesList[kDevicesListSize];
