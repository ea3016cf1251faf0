/*
 * Declares the two calls through which rule code raises events without including StatsManager
 * itself.
 */
#pragma once

#include <string>

// Where the level rules hand their analytics events: StatsManager::count and
// StatsManager::economy, same arguments.
namespace RulesAnalytics {

void count(const std::string& counter, const std::string& kingdom, const std::string& phylum,
           const std::string& klass, const std::string& family, const std::string& genus,
           int value, const std::string& attribute, const std::string& milestone, int priority);

// Neighbouring parameters share a type, so two swapped arguments still compile; keep the order in
// step with the definition and with StatsManager::economy.
void economy(const std::string& kingdom, const std::string& phylum, const std::string& klass,
             const std::string& family, const std::string& genus, const std::string& currencyFlow,
             int total, int amount1, int amount2, int amount3, int amount4,
             const std::string& currency1, const std::string& currency2,
             const std::string& currency3, const std::string& currency4, int priority);

}  // namespace RulesAnalytics
