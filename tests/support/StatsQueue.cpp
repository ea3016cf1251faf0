/*
 * Turns the pending records of StatsManager into text lines that tests can compare or search. Each
 * query reads the queue afresh and removes nothing, so repeated calls see events added in between.
 */
#include "support/StatsQueue.h"

#include "services/StatsManager.h"

namespace velmora_test {

namespace {

// Absent gives an empty text, while "?" marks a member that is present but neither a string nor an
// int, such as a double.
std::string member(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    if (it == object.MemberEnd()) return "";
    if (it->value.IsString()) return it->value.GetString();
    if (it->value.IsInt()) return std::to_string(it->value.GetInt());
    return "?";
}

// An absent number reads "0", the same as one sent as 0.
std::string number(const rapidjson::Value& object, const char* name) {
    std::string text = member(object, name);
    return text.empty() ? "0" : text;
}

std::string line(const StatsManager::StatsRecord& record) {
    const rapidjson::Value& d = record.data;
    std::string out = record.name;
    std::vector<std::string> fields;
    if (record.name == "count") {
        fields = {member(d, "counter"), member(d, "kingdom"),   member(d, "phylum"),
                  member(d, "class"),   member(d, "family"),    member(d, "genus"),
                  number(d, "value"),   member(d, "attribute"), member(d, "milestone")};
    } else if (record.name == "economy") {
        fields = {member(d, "kingdom"),   member(d, "phylum"),      member(d, "class"),
                  member(d, "family"),    member(d, "genus"),       member(d, "currencyFlow"),
                  number(d, "totalAmount"), number(d, "amount1"),   number(d, "amount2"),
                  number(d, "amount3"),   number(d, "amount4"),     member(d, "currency1"),
                  member(d, "currency2"), member(d, "currency3"),   member(d, "currency4")};
    } else if (record.name == "perf") {
        // The value is a measured time: left out.
        fields = {member(d, "metric"), member(d, "kingdom"), member(d, "phylum")};
    } else if (record.name == "visit") {
        fields = {member(d, "channel"), member(d, "kingdom")};
    } else if (record.name == "install") {
        fields = {member(d, "channel")};
    } else {
        // Other kinds return before the priority is added, so their line is the bare name.
        return out;
    }
    fields.push_back(std::to_string(record.priority));
    out += ' ';
    // The separator goes before each field but the first, so empty fields keep their place: "visit
    // |k|2" has no channel.
    for (size_t i = 0; i < fields.size(); ++i) out += (i ? "|" : "") + fields[i];
    return out;
}

}  // namespace

std::vector<std::string> queuedStats() {
    std::vector<std::string> lines;
    for (const auto& record : StatsManager::getInstance()->pendingRecords()) {
        lines.push_back(line(record));
    }
    return lines;
}

bool hasQueuedStat(const std::string& fragment) { return countQueuedStats(fragment) > 0; }

size_t countQueuedStats(const std::string& fragment) {
    size_t n = 0;
    for (const std::string& l : queuedStats()) {
        // Counts lines, not occurrences: a line holding the fragment twice adds one.
        if (l.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace velmora_test
