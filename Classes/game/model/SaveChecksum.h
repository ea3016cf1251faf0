#pragma once

#include <string>

// The checksum kept beside a saved text: CRC-32 of the saved bytes (before
// Base64), as eight lower-case hex digits. Any change of one Base64 character
// changes at most six neighbouring bits, which CRC-32 always notices.
std::string saveChecksum(const std::string& bytes);
