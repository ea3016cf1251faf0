#pragma once

#include <exception>

// Thrown (by value) when an unknown loot table is asked for.
class nullLootTableException : public std::exception {
public:
    const char* what() const noexcept override { return "My exception happened"; }
};
