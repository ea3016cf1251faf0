#pragma once

#include <string>

// Saved texts must be valid UTF-8, or the saved message will not parse again.
bool isValidUtf8(const std::string& text);
// The text with every byte that does not start or continue a well-formed
// UTF-8 sequence (overlong forms, surrogates and code points above U+10FFFF
// included) replaced by U+FFFD. Valid text comes back unchanged.
std::string repairUtf8(const std::string& text);
