#pragma once

#include <string>

namespace maker {

// Secrets of the account service: passwords are kept only as a salted,
// stretched hash, and tokens are drawn from the system's random source.
namespace credentials {

struct PasswordHash {
    std::string salt;  // raw bytes
    std::string hash;  // raw bytes
};

// Empty salt and hash when the random source fails.
PasswordHash hashPassword(const std::string& password);
// Constant-time comparison against a stored hash.
bool verifyPassword(const std::string& password, const std::string& salt,
                    const std::string& hash);
// 32 random bytes as lowercase hexadecimal; empty when the random source fails.
std::string newToken();
// What the state file keeps of a token: its SHA-256 digest in hexadecimal.
std::string tokenDigest(const std::string& token);
// Constant-time comparison of a presented key with the configured one; an
// unset (empty) configured key matches nothing.
bool sameSecret(const std::string& configured, const std::string& presented);

}  // namespace credentials
}  // namespace maker
