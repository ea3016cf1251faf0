#include "game/core/RulesAnalytics.h"

#include "engine/base/Log.h"

namespace RulesAnalytics {

void count(const std::string& counter, const std::string& kingdom, const std::string& phylum,
           const std::string& klass, const std::string& family, const std::string& genus,
           int value, const std::string& attribute, const std::string& milestone, int priority) {
    engine::log("Stats: count %s|%s|%s|%s|%s|%s|%d|%s|%s|%d", counter.c_str(), kingdom.c_str(),
                phylum.c_str(), klass.c_str(), family.c_str(), genus.c_str(), value,
                attribute.c_str(), milestone.c_str(), priority);
}

void economy(const std::string& kingdom, const std::string& phylum, const std::string& klass,
             const std::string& family, const std::string& genus, const std::string& currencyFlow,
             int total, int amount1, int amount2, int amount3, int amount4,
             const std::string& currency1, const std::string& currency2,
             const std::string& currency3, const std::string& currency4, int priority) {
    engine::log("Stats: economy %s|%s|%s|%s|%s|%s|%d|%d|%d|%d|%d|%s|%s|%s|%s|%d", kingdom.c_str(),
                phylum.c_str(), klass.c_str(), family.c_str(), genus.c_str(),
                currencyFlow.c_str(), total, amount1, amount2, amount3, amount4,
                currency1.c_str(), currency2.c_str(), currency3.c_str(), currency4.c_str(),
                priority);
}

}  // namespace RulesAnalytics
