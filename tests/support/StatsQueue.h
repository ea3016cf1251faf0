#pragma once

#include <string>
#include <vector>

namespace velmora_test {

// The analytics events queued and not yet saved, one line each in the order
// of the event call's arguments: "count counter|kingdom|phylum|class|family|
// genus|value|attribute|milestone|priority" and "economy kingdom|phylum|class|
// family|genus|currencyFlow|total|amount1|amount2|amount3|amount4|currency1|
// currency2|currency3|currency4|priority", "visit channel|kingdom|priority"
// "install channel|priority" and "perf metric|kingdom|phylum|priority". Members an event leaves out read
// empty (a value 0); other kinds give their name alone.
std::vector<std::string> queuedStats();
// True when a queued line holds the fragment.
bool hasQueuedStat(const std::string& fragment);
size_t countQueuedStats(const std::string& fragment);

}  // namespace velmora_test
