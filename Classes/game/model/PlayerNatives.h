#pragma once

#include <string>

// The player's natives of the Java class XMessenger. The exported JNI function
// only converts the result; the Java side may call it on any thread.
class PlayerNatives {
public:
    PlayerNatives() = delete;

    // Makes the natives callable through the engine's native registry.
    static void registerNatives();

    // A value query answered at once: a copy of the maker account id.
    static std::string getQID();
};
