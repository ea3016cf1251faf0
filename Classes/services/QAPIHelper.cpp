/*
 * Converts between JSON text and rapidjson documents for the service clients, and supplies the
 * client and account ids. All parsing takes one path: stringToJson calls parseAnswer, which sends
 * the reader's events through DepthLimit into the document. The two therefore refuse the same
 * texts and differ only in what a failure leaves behind, an empty object or null.
 */
#include "services/QAPIHelper.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "services/AuthManager.h"

namespace {

// Passes the parser's events on to the document, refusing the first array or
// object that would open deeper than the limit.
class DepthLimit {
public:
    explicit DepthLimit(rapidjson::Document& doc) : doc_(doc) {}
    bool tooDeep() const { return tooDeep_; }

    bool Null() { return doc_.Null(); }
    bool Bool(bool b) { return doc_.Bool(b); }
    bool Int(int i) { return doc_.Int(i); }
    bool Uint(unsigned u) { return doc_.Uint(u); }
    bool Int64(int64_t i) { return doc_.Int64(i); }
    bool Uint64(uint64_t u) { return doc_.Uint64(u); }
    bool Double(double d) { return doc_.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) {
        return doc_.RawNumber(s, n, copy);
    }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return doc_.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return doc_.Key(s, n, copy); }
    // open() must come first: when it refuses, the document never sees the container, and the
    // false result makes the reader stop with an error.
    bool StartObject() { return open() && doc_.StartObject(); }
    bool EndObject(rapidjson::SizeType n) { return close() && doc_.EndObject(n); }
    bool StartArray() { return open() && doc_.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { return close() && doc_.EndArray(n); }

private:
    bool open() {
        // depth_ counts the containers open right now, so siblings do not add up. With a limit of
        // 128, the 128th nested "[" finds 127 and passes; the 129th finds 128 and is refused.
        if (depth_ == QAPIHelper::kMaxAnswerDepth) {
            tooDeep_ = true;
            return false;
        }
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }

    rapidjson::Document& doc_;
    unsigned depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

const std::string QAPIHelper::QID_INVALID = "%%%%QID%%%";

const std::string& QAPIHelper::getClientId() {
    static const std::string clientId = "3";
    return clientId;
}

std::string QAPIHelper::getQid() {
    std::string qid = AuthManager::getInstance()->getQid();
    if (qid.empty() || qid == "-1") return QID_INVALID;
    return qid;
}

std::string QAPIHelper::jsonToString(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

rapidjson::Document QAPIHelper::stringToJson(const std::string& text) {
    rapidjson::Document doc;
    // Only a failed parse is replaced: the text "[1]" comes back as an array, so a caller that
    // needs an object still has to test for one.
    if (!parseAnswer(text, doc)) doc.SetObject();
    return doc;
}

bool QAPIHelper::parseAnswer(const std::string& text, rapidjson::Document& doc) {
    bool parsed = false;
    auto generate = [&text, &parsed](rapidjson::Document& target) {
        rapidjson::MemoryStream memory(text.data(), text.size());
        // The memory stream is bounded by the text's size, and this wrapper skips a leading UTF-8
        // byte order mark.
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> in(memory);
        DepthLimit limited(target);
        rapidjson::Reader reader;
        // The iterative parser keeps its own stack: any depth of input is safe to read.
        parsed = !reader.Parse<rapidjson::kParseIterativeFlag>(in, limited).IsError() &&
                 !limited.tooDeep();
        return parsed;
    };
    doc.Populate(generate);
    // Populate() takes over the built value only when the generator returns true, so without this
    // a reused doc would keep its earlier content after a failure.
    if (!parsed) doc.SetNull();
    return parsed;
}

void QAPIHelper::addParamToJson(rapidjson::Value& object,
                                rapidjson::Document::AllocatorType& allocator,
                                const std::string& name, const rapidjson::Value& value) {
    if (!object.IsObject()) return;
    rapidjson::Value key(name.c_str(), static_cast<rapidjson::SizeType>(name.size()), allocator);
    rapidjson::Value copy(value, allocator);
    // AddMember moves key and copy into the object and does not look for an existing member:
    // adding a name twice leaves two, and FindMember returns the first.
    object.AddMember(key, copy, allocator);
}
