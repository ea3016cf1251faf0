#pragma once

#include <string>

// Percent-encoding of one path segment or query value (RFC 3986): every byte
// but the unreserved letters, digits and "-._~" becomes "%XX", so an id can
// never add a segment or a query to the address it is placed in.
std::string urlEncodeComponent(const std::string& text);
