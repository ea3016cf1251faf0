#pragma once

#include <string>

// `velmora --services local`: starts the maker services in-process on a
// scratch database, points the game at them, registers a fresh device, takes
// a token and sends the first analytics batch, printing each request's
// method, path and status.
struct ServicesOptions {
    std::string mode = "local";  // the only mode there is
    double timeoutSeconds = 20;  // real seconds the whole run may take
};

// Answers the process exit code: 0 when the device was registered, given a
// token and its analytics batch was taken; 1 when a step failed; 2 for an
// unknown mode.
int runServices(const ServicesOptions& options);
