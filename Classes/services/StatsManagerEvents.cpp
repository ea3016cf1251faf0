/*
 * Builds analytics events and hands them on to be logged. A static form forwards its arguments to
 * the shared instance, whose matching log method takes a record from newRecord(), fills the
 * record's JSON object through Members and passes it to logInternal(). The fields have to be added
 * between those two calls. The events differ in which fields they carry, in their order, and in
 * whether an empty argument is left out or sent as an empty string, so a change to one method says
 * nothing about the others.
 */
#include <cstdio>

#include "engine/platform/Application.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/utils/Utilities.h"
#include "services/DeviceInfo.h"
#include "services/StatsApiNames.h"
#include "services/StatsManager.h"
#include "services/StatsProperties.h"

namespace {

using P = StatsProperties;

// Adds members to one event object in the order called.
class Members {
public:
    // Keeps a reference, not a copy, so the document must outlive this object. The log methods
    // declare the record before its Members, which gives that order of destruction. The document
    // must already be a JSON object, because AddMember requires one.
    explicit Members(rapidjson::Document& doc) : doc_(doc) {}

    // StringRef stores just the pointer to the name, so names must be string literals or constants
    // that outlive the document. The value is copied into the document's allocator, so a temporary
    // string is fine there. The explicit size keeps a value whole even if it contains a null
    // character.
    Members& text(const char* name, const std::string& value) {
        doc_.AddMember(rapidjson::StringRef(name),
                       rapidjson::Value(value.c_str(),
                                        static_cast<rapidjson::SizeType>(value.size()),
                                        doc_.GetAllocator()),
                       doc_.GetAllocator());
        return *this;
    }
    // An empty value leaves the field out altogether, so a reader of the event sees a missing key
    // and not "". Use text() where the key has to be present.
    Members& textIfAny(const char* name, const std::string& value) {
        return value.empty() ? *this : text(name, value);
    }
    Members& integer(const char* name, int value) {
        doc_.AddMember(rapidjson::StringRef(name), rapidjson::Value(value), doc_.GetAllocator());
        return *this;
    }
    // Floats passed here are widened to double, which makes their rounding visible: 0.1f arrives
    // as about 0.100000001.
    Members& real(const char* name, double value) {
        doc_.AddMember(rapidjson::StringRef(name), rapidjson::Value(value), doc_.GetAllocator());
        return *this;
    }
    // "qid", "clientId" and, unless told otherwise, "clientDeviceTs".
    Members& common(int timeStamp, bool withTimeStamp = true) {
        text(P::qid, StatsManager::getQid());
        text(P::clientId, StatsManager::getClientID());
        // AddMember does not look for an existing key, so a caller that writes clientDeviceTs
        // itself must pass false, or the object would hold the key twice.
        if (withTimeStamp) integer(P::clientDeviceTs, timeStamp);
        return *this;
    }

private:
    rapidjson::Document& doc_;
};

// Shared by the visit and session events, so both report the same start for one session.
int sessionStartTime() { return GameManager::getInstance()->getSessionStartTime(); }

}  // namespace

// ---------------------------------------------------------------- static forms

void StatsManager::count(const std::string& counter, const std::string& kingdom,
                         const std::string& phylum, const std::string& clazz,
                         const std::string& family, const std::string& genus, int value,
                         const std::string& attribute, const std::string& milestone,
                         StatsPriority priority) {
    // The static forms pass their arguments on by position. Most are neighbouring strings, so two
    // swapped by mistake would still compile and end up under each other's field names; keep both
    // parameter lists in step.
    getInstance()->logCount(counter, kingdom, phylum, clazz, family, genus, value, attribute,
                            milestone, priority);
}

void StatsManager::visit(const std::string& channel, const std::string& kingdom,
                         StatsPriority priority) {
    getInstance()->logVisit(channel, kingdom, priority);
}

void StatsManager::install(const std::string& channel, StatsPriority priority) {
    getInstance()->logInstall(channel, priority);
}

// The two money arguments take different routes in logPayment(): paid becomes formatted text,
// while amount2 stays a number.
void StatsManager::payment(const std::string& provider, const std::string& currency1,
                           int amount1, float paid, float amount2,
                           const std::string& localCurrencyCode, const std::string& kingdom,
                           const std::string& transId, StatsPriority priority) {
    getInstance()->logPayment(provider, currency1, amount1, paid, amount2, localCurrencyCode,
                              kingdom, transId, priority);
}

void StatsManager::associate(const std::string& attribute, const std::string& value1,
                             const std::string& snUid, const std::string& kingdom,
                             const std::string& phylum, const std::string& clazz,
                             const std::string& family, const std::string& genus,
                             const std::string& value2, const std::string& value3,
                             const std::string& value4, StatsPriority priority) {
    getInstance()->logAssociate(attribute, value1, snUid, kingdom, phylum, clazz, family, genus,
                                value2, value3, value4, priority);
}

void StatsManager::perf(const std::string& metric, int value, const std::string& kingdom,
                        const std::string& phylum, const std::string& clazz,
                        const std::string& family, const std::string& genus,
                        const std::string& attribute, const std::string& milestone,
                        StatsPriority priority) {
    getInstance()->logPerf(metric, value, kingdom, phylum, clazz, family, genus, attribute,
                           milestone, priority);
}

// The order here, amounts before currencies, differs from the order in which logEconomy() writes
// them; the fields are matched by name, not by position.
void StatsManager::economy(const std::string& kingdom, const std::string& phylum,
                           const std::string& clazz, const std::string& family,
                           const std::string& genus, const std::string& currencyFlow,
                           int totalAmount, int amount1, int amount2, int amount3, int amount4,
                           const std::string& currency1, const std::string& currency2,
                           const std::string& currency3, const std::string& currency4,
                           StatsPriority priority) {
    getInstance()->logEconomy(kingdom, phylum, clazz, family, genus, currencyFlow, totalAmount,
                              amount1, amount2, amount3, amount4, currency1, currency2,
                              currency3, currency4, priority);
}

void StatsManager::level(const std::string& level, StatsPriority priority) {
    getInstance()->logLevel(level, priority);
}

void StatsManager::messageClickSendKey(const std::string& sendKey,
                                       const std::string& clickType1, StatsPriority priority) {
    getInstance()->logMessageClickSendKey(sendKey, clickType1, priority);
}

void StatsManager::demographicData(StatsPriority priority) {
    getInstance()->logDemographicData(priority);
}

// ---------------------------------------------------------------- events

void StatsManager::logCount(const std::string& counter, const std::string& kingdom,
                            const std::string& phylum, const std::string& clazz,
                            const std::string& family, const std::string& genus, int value,
                            const std::string& attribute, const std::string& milestone,
                            StatsPriority priority) {
    // As an example, counter "admin_add" with kingdom "coins", phylum "50", value 1 and the other
    // strings empty gives counter, qid, clientId, clientDeviceTs, kingdom, phylum and value, in
    // that order. The keys clazz, family, genus, attribute and milestone are absent.
    StatsRecord record = newRecord(StatsApiNames::count, priority);
    Members m(record.data);
    m.text(P::counter, counter).common(record.timeStamp);
    m.textIfAny(P::kingdom, kingdom).textIfAny(P::phylum, phylum).textIfAny(P::clazz, clazz);
    m.textIfAny(P::family, family).textIfAny(P::genus, genus);
    // Zero counts as not given and drops the key, unlike logPerf(), where a measured 0 is a real
    // result and is sent.
    if (value != 0) m.integer(P::value, value);
    m.textIfAny(P::attribute, attribute).textIfAny(P::milestone, milestone);
    logInternal(record);
}

void StatsManager::logVisit(const std::string& channel, const std::string& kingdom,
                            StatsPriority priority) {
    // Both arguments are written even when empty, so channel and kingdom are present in each visit
    // event.
    StatsRecord record = newRecord(StatsApiNames::visit, priority);
    Members m(record.data);
    // The visit is stamped with the session's start, not the logging time.
    m.common(sessionStartTime()).text(P::channel, channel).text(P::kingdom, kingdom);
    logInternal(record);
}

// The time stamp of the record serves as the session's end, so this has to be called when the
// session ends. With a start of 1000 and a call at 1600, startTs is 1000, endTs and clientDeviceTs
// are both 1600, and the length is the difference, 600.
void StatsManager::logSession(StatsPriority priority) {
    StatsRecord record = newRecord(StatsApiNames::session, priority);
    Members m(record.data);
    // The time stamp is held back here so that it can follow endTs and startTs below.
    m.common(record.timeStamp, false);
    m.integer(P::endTs, record.timeStamp).integer(P::startTs, sessionStartTime());
    m.integer(P::clientDeviceTs, record.timeStamp);
    // The general-purpose fields carry fixed meanings in this event: kingdom is the application
    // version, phylum the OS version, clazz the connection status noted at start, family the
    // advertising id and genus the device name. They are sent even when empty, so a blank value
    // stays distinguishable from a field that was not reported.
    m.text(P::kingdom, engine::Application::getInstance()->getVersion());
    m.text(P::phylum, DeviceInfo::getOSVersion());
    m.text(P::clazz, CoreLibrary::internetStatusOnStart);
    m.text(P::family, DeviceInfo::getAdvertId());
    m.text(P::genus, DeviceInfo::getDeviceName());
    logInternal(record);
}

void StatsManager::logInstall(const std::string& channel, StatsPriority priority) {
    StatsRecord record = newRecord(StatsApiNames::install, priority);
    Members m(record.data);
    // Asking common() to skip the time stamp puts channel ahead of clientDeviceTs.
    m.common(record.timeStamp, false).text(P::channel, channel);
    m.integer(P::clientDeviceTs, record.timeStamp);
    logInternal(record);
}

void StatsManager::logPayment(const std::string& provider, const std::string& currency1,
                              int amount1, float paid, float amount2,
                              const std::string& localCurrencyCode, const std::string& kingdom,
                              const std::string& transId, StatsPriority priority) {
    StatsRecord record = newRecord(StatsApiNames::payment, priority);
    Members m(record.data);
    m.common(record.timeStamp, false).text(P::provider, provider).text(P::currency1, currency1);
    m.integer(P::amount1, amount1).integer(P::clientDeviceTs, record.timeStamp);
    m.textIfAny(P::kingdom, kingdom);
    // A paid amount of exactly 0 leaves phylum out. Other amounts become text with two decimals:
    // 4.99f is really about 4.98999977 and prints as "4.99", while 0.001f is not zero and so is
    // sent as "0.00".
    if (paid != 0.0f) {
        // The longest finite float has 39 digits before the point; with a sign, the point and two
        // decimals that makes 43 characters, so 64 bytes hold any result and its terminator.
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(paid));
        m.text(P::phylum, text);
    }
    // amount2 and the currency code are sent even when they are 0 or empty, in contrast to kingdom
    // and transId.
    m.real(P::amount2, amount2).text(P::local_currency_code, localCurrencyCode);
    m.textIfAny(P::transId, transId);
    logInternal(record);
}

void StatsManager::logAssociate(const std::string& attribute, const std::string& value1,
                                const std::string& snUid, const std::string& kingdom,
                                const std::string& phylum, const std::string& clazz,
                                const std::string& family, const std::string& genus,
                                const std::string& value2, const std::string& value3,
                                const std::string& value4, StatsPriority priority) {
    StatsRecord record = newRecord(StatsApiNames::associate, priority);
    Members m(record.data);
    // attribute and value1 are the required pair and are written even when empty. The remaining
    // arguments are optional and disappear when empty, so value3 can be present without value2.
    m.common(record.timeStamp, false).text(P::attribute, attribute).text(P::value1, value1);
    m.integer(P::clientDeviceTs, record.timeStamp);
    m.textIfAny(P::SNUid, snUid).textIfAny(P::kingdom, kingdom).textIfAny(P::phylum, phylum);
    m.textIfAny(P::clazz, clazz).textIfAny(P::family, family).textIfAny(P::genus, genus);
    m.textIfAny(P::value2, value2).textIfAny(P::value3, value3).textIfAny(P::value4, value4);
    logInternal(record);
}

void StatsManager::logPerf(const std::string& metric, int value, const std::string& kingdom,
                           const std::string& phylum, const std::string& clazz,
                           const std::string& family, const std::string& genus,
                           const std::string& attribute, const std::string& milestone,
                           StatsPriority priority) {
    StatsRecord record = newRecord(StatsApiNames::perf, priority);
    Members m(record.data);
    // metric and value come before the common fields and are written unconditionally, so a
    // measurement of 0 still reaches the event.
    m.text(P::metric, metric).integer(P::value, value).common(record.timeStamp);
    m.textIfAny(P::kingdom, kingdom).textIfAny(P::phylum, phylum).textIfAny(P::clazz, clazz);
    m.textIfAny(P::family, family).textIfAny(P::genus, genus);
    m.textIfAny(P::attribute, attribute).textIfAny(P::milestone, milestone);
    logInternal(record);
}

void StatsManager::logEconomy(const std::string& kingdom, const std::string& phylum,
                              const std::string& clazz, const std::string& family,
                              const std::string& genus, const std::string& currencyFlow,
                              int totalAmount, int amount1, int amount2, int amount3,
                              int amount4, const std::string& currency1,
                              const std::string& currency2, const std::string& currency3,
                              const std::string& currency4, StatsPriority priority) {
    StatsRecord record = newRecord(StatsApiNames::economy, priority);
    Members m(record.data);
    m.common(record.timeStamp);
    m.textIfAny(P::kingdom, kingdom).textIfAny(P::phylum, phylum).textIfAny(P::clazz, clazz);
    m.textIfAny(P::family, family).textIfAny(P::genus, genus);
    // Empty currencies are dropped, but the four amounts and the total are written even when 0.
    // With just currency1 "coins" and amount1 50, the event has one currency key and amounts 50,
    // 0, 0 and 0, so an amount without its currency key means an unused slot.
    m.textIfAny(P::currency1, currency1).textIfAny(P::currency2, currency2);
    m.textIfAny(P::currency3, currency3).textIfAny(P::currency4, currency4);
    m.textIfAny(P::currencyFlow, currencyFlow);
    m.integer(P::amount1, amount1).integer(P::amount2, amount2).integer(P::amount3, amount3);
    m.integer(P::amount4, amount4).integer(P::totalamount, totalAmount);
    logInternal(record);
}

void StatsManager::logLevel(const std::string& level, StatsPriority priority) {
    StatsRecord record = newRecord(StatsApiNames::level, priority);
    // The temporary Members goes away at the end of this statement, but the fields stay, since
    // they live in record.data. The key "level" is a literal and therefore satisfies the lifetime
    // that StringRef needs.
    Members(record.data).common(record.timeStamp).text("level", level);
    logInternal(record);
}

void StatsManager::logMessageClickSendKey(const std::string& sendKey,
                                          const std::string& clickType1,
                                          StatsPriority priority) {
    StatsRecord record = newRecord(StatsApiNames::msgClickSendKey, priority);
    // Both the key and the click type are sent even when empty.
    Members(record.data)
        .common(record.timeStamp)
        .text(P::sendKey, sendKey)
        .text(P::clickType1, clickType1);
    logInternal(record);
}

void StatsManager::logDemographicData(StatsPriority priority) {
    Player* player = GameManager::getInstance()->getPlayer();
    // Without a player there is nothing to describe, so the call ends without an event.
    if (player == nullptr) return;
    std::string qid = getQid();
    std::string locale = Utilities::getLocaleId();
    std::string name = player->getPlayerName();
    int age = player->getAge();
    std::string firstName = player->getFirstName();
    std::string lastName = player->getLastName();
    std::string gender = player->getGender();
    std::string email = player->getEmail();
    std::string fbLoginId = player->getFbLoginId();
    std::string timezone = Utilities::getTimezone();
    // A connected Facebook login whose profile has not arrived would give an incomplete event. The
    // profile is requested instead, and the record is created after this check so that the early
    // return makes none. A player without a connected login passes straight through.
    if (player->isFbLoginConnected() && !player->getIsFBInfoAvailable()) {
        // The profile's arrival logs this event again.
        Utilities::getFBUserInfo();
        return;
    }
    StatsRecord record = newRecord(StatsApiNames::demographicData, priority);
    Members m(record.data);
    // These fields are added by hand instead of through common(), because qid leads the event
    // while clientId and the time stamp come near its end. Calling common() as well would
    // duplicate all three keys. Empty strings are sent as they are, including an empty login id.
    m.text(P::qid, qid).integer(P::age, age).text(P::firstName, firstName);
    m.text(P::lastName, lastName).text(P::userName, name).text(P::gender, gender);
    m.text(P::email, email).text(P::locale, locale).text(P::timezone, timezone);
    m.text(P::clientId, getClientID()).integer(P::clientDeviceTs, record.timeStamp);
    m.text(P::SNUid, fbLoginId);
    logInternal(record);
}
