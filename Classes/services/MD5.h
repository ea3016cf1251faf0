#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// MD5 message digest (RFC 1321).
class MD5 {
public:
    MD5();
    explicit MD5(const std::string& text);

    void update(const void* data, size_t length);
    void update(const std::string& text) { update(text.data(), text.size()); }
    // Ends the message; further updates are ignored.
    MD5& finalize();
    // 32 lowercase hexadecimal characters (finalizes first).
    std::string hexdigest();

private:
    void transform(const uint8_t block[64]);

    uint32_t state_[4];
    uint64_t bitCount_ = 0;
    uint8_t buffer_[64];
    uint8_t digest_[16];
    bool finalized_ = false;
};

// The lowercase hexadecimal MD5 digest of the text's bytes.
std::string md5(const std::string& text);
