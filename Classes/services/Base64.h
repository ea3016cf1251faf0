#pragma once

#include <string>

// Base64 with the standard alphabet of RFC 4648 and "=" padding.
std::string base64_encode(const unsigned char* bytes, unsigned int length);

// Decodes up to the first "=" or the first character outside the alphabet
// (so a line break ends the text); a final group of 2 or 3 characters gives 1
// or 2 bytes, a single left-over character nothing.
std::string base64_decode(const std::string& text);
