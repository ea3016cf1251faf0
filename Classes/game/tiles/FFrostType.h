#pragma once

#include <string>

// A frost overlay of the catalogue.
struct FFrostType {
    std::string frameName;
    int level = 0;
};
