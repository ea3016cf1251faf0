/*
 * Builds validators that accept an option's text by returning an empty string or refuse it with a
 * message, sharing one range text between the error and the description.
 */
#include "NumberChecks.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

std::string rangeText(const std::string& low, const std::string& high) { return "[" + low + ", " + high + "]"; }

// Zeros are trimmed only back to the dot, so 100 goes from "100.000000" to "100." to "100", and
// 0.5 stays "0.5".
std::string plain(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

CLI::Validator wholeNumberIn(long long low, long long high) {
    const std::string range = rangeText(std::to_string(low), std::to_string(high));
    return CLI::Validator(
        [low, high, range](std::string& text) -> std::string {
            long long value = 0;
            const char* first = text.data();
            const char* last = text.data() + text.size();
            auto [end, ec] = std::from_chars(first, last, value);
            if (text.empty() || ec == std::errc::invalid_argument || end != last)
                return "\"" + text + "\" is not a whole number";
            // On overflow value stays 0, which may lie inside the range, so ec has to be tested as
            // well.
            if (ec == std::errc::result_out_of_range || value < low || value > high)
                return text + " is outside " + range;
            text = std::to_string(value);
            return {};
        },
        "whole number in " + range);
}

CLI::Validator numberIn(double low, double high) {
    const std::string range = rangeText(plain(low), plain(high));
    return CLI::Validator(
        [low, high, range](std::string& text) -> std::string {
            // strtod would skip leading blanks and take "inf" or "nan", so the first character is
            // checked beforehand.
            const bool plainStart = !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) ||
                                                      text[0] == '-' || text[0] == '+' || text[0] == '.');
            char* end = nullptr;
            // strtod never clears errno, so a stale ERANGE would refuse a good number.
            errno = 0;
            const double value = plainStart ? std::strtod(text.c_str(), &end) : 0.0;
            if (!plainStart || end != text.c_str() + text.size()) return "\"" + text + "\" is not a number";
            // "-nan" gets past the first-character check and both comparisons are false for it;
            // only isfinite stops it.
            if (!std::isfinite(value) || errno == ERANGE || value < low || value > high)
                return text + " is outside " + range;
            return {};
        },
        "number in " + range);
}
