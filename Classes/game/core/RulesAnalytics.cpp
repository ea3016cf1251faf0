/*
 * Passes analytics events on to StatsManager with their arguments unchanged, unless
 * CoreLibrary::simulation is set, in which case both functions return without sending anything.
 * The flag is read on each call, so it has to be set before a simulated level raises its first
 * event and stay set until the last.
 */
#include "game/core/RulesAnalytics.h"

#include "game/core/CoreLibrary.h"
#include "services/StatsManager.h"

namespace RulesAnalytics {

void count(const std::string& counter, const std::string& kingdom, const std::string& phylum,
           const std::string& klass, const std::string& family, const std::string& genus,
           int value, const std::string& attribute, const std::string& milestone, int priority) {
    // A simulated level queues nothing.
    if (CoreLibrary::simulation) return;
    StatsManager::count(counter, kingdom, phylum, klass, family, genus, value, attribute,
                        milestone, priority);
}

void economy(const std::string& kingdom, const std::string& phylum, const std::string& klass,
             const std::string& family, const std::string& genus, const std::string& currencyFlow,
             int total, int amount1, int amount2, int amount3, int amount4,
             const std::string& currency1, const std::string& currency2,
             const std::string& currency3, const std::string& currency4, int priority) {
    // The same gate as in count, needed here too because neither function goes through the other.
    if (CoreLibrary::simulation) return;
    StatsManager::economy(kingdom, phylum, klass, family, genus, currencyFlow, total, amount1,
                          amount2, amount3, amount4, currency1, currency2, currency3, currency4,
                          priority);
}

}  // namespace RulesAnalytics
