// Utilities: text and number helpers.
#include "game/utils/Utilities.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"

namespace {
const char kRandomAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr long kRandomAlphabetSize = 62;
}  // namespace

std::string Utilities::intToString(long long value) { return std::to_string(value); }

long long Utilities::stringToInt(const std::string& text) {
    // strtoll: leading white space and sign, trailing text ignored, 0 when no
    // digits, and saturation instead of overflow.
    return std::strtoll(text.c_str(), nullptr, 10);
}

std::string Utilities::truncateByDelimCount(std::string text, const std::string& delimiter,
                                            int count) {
    if (delimiter.empty() || count <= 0) return text;
    size_t start = 0;
    int found = 0;
    while (true) {
        size_t pos = text.find(delimiter, start);
        if (pos == std::string::npos) return text;
        // An empty field ends the scan.
        if (pos == start) return text.substr(0, pos);
        if (++found == count) return text.substr(0, pos);
        start = pos + delimiter.size();
    }
}

std::string Utilities::removeNonFloat(const std::string& text) {
    std::string out;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '.') out += c;
    }
    return out;
}

void Utilities::replaceAllStrings(std::string& text, const std::string& from,
                                  const std::string& to) {
    if (from.empty()) return;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}

std::vector<std::string> Utilities::split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::istringstream in(text);
    std::string piece;
    while (std::getline(in, piece, separator)) pieces.push_back(piece);
    return pieces;
}

int Utilities::roundIntToNearestFiveMultiple(int price) {
    double fifths = std::ceil(3.0 * double(price)) / 5.0;
    double rounded = std::round(fifths) * 5.0 + 0.5;
    // Three times a price near the int limits does not fit an int: saturate
    // instead of an undefined conversion.
    if (rounded >= double(INT_MAX)) return INT_MAX;
    if (rounded <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(rounded);
}

std::string Utilities::getFriendlyObjectiveName(int kind) {
    switch (kind) {
        case 1: return "score";
        case 2: return "collect";
        case 3: return "path_finding";
        case 4: return "reveal";
        case 5: return "fill_the_swirlet";
        default: return "undefined";
    }
}

bool Utilities::sortVecOfPair(std::pair<std::string, int> a, std::pair<std::string, int> b) {
    return a.second > b.second;
}

void Utilities::genRandomString(char* buffer, int length) {
    if (buffer == nullptr) return;
    if (length < 0) length = 0;
    for (int i = 0; i < length; ++i) {
        buffer[i] = kRandomAlphabet[engine::Random::lrand48() % kRandomAlphabetSize];
    }
    buffer[length] = '\0';
}

std::string Utilities::genSecureRandomString(int length) {
    std::random_device source;
    std::uniform_int_distribution<long> pick(0, kRandomAlphabetSize - 1);
    std::string out;
    for (int i = 0; i < length; ++i) out.push_back(kRandomAlphabet[pick(source)]);
    return out;
}

std::string Utilities::getRandPlayerName() {
    // Mixes the time in rather than reseeding the shared generator, whose
    // sequence the board relies on.
    long long now = static_cast<long long>(engine::Clock::wallSeconds());
    long long draw = (now + engine::Random::lrand48()) % 1000;
    if (draw < 0) draw += 1000;
    std::string digits = std::to_string(draw);
    return "Anon" + std::string(3 - digits.size(), '0') + digits;
}

bool Utilities::checkProbability(int percent) {
    if (percent <= 0) return false;
    if (percent >= 100) return true;
    // "At most": a percent of p passes for p + 1 of the 100 remainders.
    return engine::Random::lrand48() % 100 <= percent;
}
