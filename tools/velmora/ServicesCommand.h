#pragma once

#include <string>

#include "ServiceAddresses.h"

// `velmora --services local`: starts the maker services in-process on a
// scratch database and points the game at them; `velmora --services remote
// --api URL --gateway URL`: points the game at a running server instead
// (its keys and salts from the game's settings file). Either way the game
// registers a fresh device, takes a token, sends the first analytics batch
// and runs the online services demo, printing each step (and, in-process,
// each request's method, path and status).
struct ServicesOptions {
    std::string mode = "local";  // "local" or "remote"
    double timeoutSeconds = 20;  // real seconds the whole run may take
    ServiceAddresses addresses;  // remote: where the server is
};

// Answers the process exit code: 0 when every step succeeded; 1 when a step
// failed; 2 for an unknown mode or a remote run without --api.
int runServices(const ServicesOptions& options);
