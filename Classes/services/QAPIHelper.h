#pragma once

#include <string>

#include <rapidjson/document.h>

// Helpers shared by the builders of requests to the maker's web services.
class QAPIHelper {
public:
    QAPIHelper() = delete;

    // The account id sent while the player has none.
    static const std::string QID_INVALID;  // "%%%%QID%%%"

    // "3", made once.
    static const std::string& getClientId();
    // The account manager's qid; the placeholder when it is empty or "-1".
    static std::string getQid();

    // Compact JSON text (no spaces or line breaks).
    static std::string jsonToString(const rapidjson::Value& value);
    // Text that does not parse gives an empty object.
    static rapidjson::Document stringToJson(const std::string& text);
    // How deep an answer may nest arrays and objects. The parse itself needs
    // no stack, but what reads the document afterwards (copies, writers) may.
    static constexpr unsigned kMaxAnswerDepth = 128;
    // Parses text from outside (an answer body) into doc: false, with doc
    // null, when it does not parse or nests deeper than kMaxAnswerDepth.
    static bool parseAnswer(const std::string& text, rapidjson::Document& doc);
    // Adds a member of that name (copied) holding a deep copy of value.
    static void addParamToJson(rapidjson::Value& object,
                               rapidjson::Document::AllocatorType& allocator,
                               const std::string& name, const rapidjson::Value& value);
};
