#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora_fuzz {

// Splits one fuzz input into values the way libFuzzer's FuzzedDataProvider
// does (numbers from the end, texts from the front), so the corpora and the
// regressions read the same under libFuzzer and under the replay main, and
// the targets need no header of clang's.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), remaining_(size) {}

    size_t remaining() const { return remaining_; }

    // A number in [0, count): as many bytes as the range needs, from the end.
    size_t consumeIndex(size_t count) {
        if (count == 0) return 0;
        const uint64_t range = count - 1;
        uint64_t result = 0;
        for (unsigned offset = 0; offset < 64 && (range >> offset) > 0 && remaining_ != 0; offset += 8) {
            --remaining_;
            result = (result << 8) | data_[remaining_];
        }
        return static_cast<size_t>(result % (range + 1));
    }

    // Up to maxLength bytes from the front; a lone backslash (one not
    // doubled) ends the text.
    std::string consumeText(size_t maxLength) {
        std::string result;
        for (size_t i = 0; i < maxLength && remaining_ != 0; ++i) {
            char next = static_cast<char>(take());
            if (next == '\\' && remaining_ != 0) {
                next = static_cast<char>(take());
                if (next != '\\') break;
            }
            result += next;
        }
        return result;
    }

private:
    uint8_t take() {
        --remaining_;
        return *data_++;
    }

    const uint8_t* data_;
    size_t remaining_;
};

}  // namespace velmora_fuzz
