/*
 * Derives storable forms of passwords and tokens and compares secrets in constant time, using
 * OpenSSL. hashPassword draws a fresh salt and stretches the password with PBKDF2, and
 * verifyPassword repeats that derivation with the stored salt. A library failure comes back as
 * empty strings, so callers must test for empty before they store or hand out a result.
 */
#include "tools/maker_services/Credentials.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace maker {
namespace credentials {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// Neither this count nor kHashBytes is stored beside a hash, so changing either makes existing
// hashes fail to verify. The salt length may change, because verification uses the stored salt's
// own size.
constexpr int kIterations = 10000;
constexpr int kTokenBytes = 32;

bool randomBytes(std::string& out, int count) {
    out.assign(static_cast<size_t>(count), '\0');
    return RAND_bytes(reinterpret_cast<unsigned char*>(&out[0]), count) == 1;
}

std::string hex(const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        // High half first: byte 0x4f becomes "4f".
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0x0f]);
    }
    return out;
}

std::string derive(const std::string& password, const std::string& salt) {
    std::string hash(kHashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), kIterations, EVP_sha256(), kHashBytes,
                          reinterpret_cast<unsigned char*>(&hash[0])) != 1)
        return {};
    return hash;
}

}  // namespace

PasswordHash hashPassword(const std::string& password) {
    PasswordHash out;
    if (!randomBytes(out.salt, kSaltBytes)) return {};
    out.hash = derive(password, out.salt);
    if (out.hash.empty()) return {};
    return out;
}

bool verifyPassword(const std::string& password, const std::string& salt,
                    const std::string& hash) {
    if (salt.empty() || hash.size() != static_cast<size_t>(kHashBytes)) return false;
    std::string candidate = derive(password, salt);
    // derive returns an empty string on failure; the size test turns that into a mismatch and
    // keeps the comparison from reading past its end.
    return candidate.size() == hash.size() &&
           CRYPTO_memcmp(candidate.data(), hash.data(), hash.size()) == 0;
}

std::string newToken() {
    std::string raw;
    if (!randomBytes(raw, kTokenBytes)) return {};
    return hex(raw);
}

std::string tokenDigest(const std::string& token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(token.data(), token.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        return {};
    return hex(std::string(reinterpret_cast<const char*>(digest), size));
}

bool sameSecret(const std::string& configured, const std::string& presented) {
    // Sizes must agree first, because CRYPTO_memcmp reads the same number of bytes from both.
    if (configured.empty() || configured.size() != presented.size()) return false;
    return CRYPTO_memcmp(configured.data(), presented.data(), configured.size()) == 0;
}

}  // namespace credentials
}  // namespace maker
