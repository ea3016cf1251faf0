#pragma once

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/standins/PurchasePlugin.h"
#include "game/economy/TxnRecord.h"

struct sqlite3;
struct sqlite3_stmt;

// The one seller of real-money products: every purchase is screened by the
// maker's server before the store is asked; what the store answers is granted,
// recorded, saved, reported and logged in "txns.db", whose rows are uploaded
// until the server has taken them. Engine thread only.
class PurchaseManager : public engine::PurchaseListener {
public:
    // One prize the last starter pack granted, as its result screen shows it.
    struct PackReward {
        enum Kind { ITEM, COINS, OTHER } kind = OTHER;
        int itemId = 0;
        int quantity = 0;
    };

    static constexpr const char* kCoinResultEvent = "coinPurchaseResult";
    static constexpr const char* kPackResultEvent = "packPurchaseResult";
    static constexpr const char* kStarterPackTable = "holi_starter_pack";
    static constexpr const char* kLocalizationFile = "config/iap_localization.json";
    static constexpr int kUploadPassSize = 500;

    // Made on first use: starts the store kit and listens to it.
    static PurchaseManager* getInstance();
    // Ends the manager as a process end would (tests).
    static void destroyInstance();
    ~PurchaseManager() override;

    // Session start: products, localized prices, the log and an upload pass.
    void init();
    void tryAndMakePurchase(int denomination);
    void screenTransactions(int denomination);
    void makePurchase(int denomination);
    // 0 a coin pack, 1 the starter pack, -1 anything else.
    static int getPurchaseItemType(const std::string& name);
    // The product id of a denomination; empty for one outside the table.
    static std::string productIdFor(int denomination);

    // The store kit's listener.
    void onInitialized(bool ok) override;
    void onSuccess(const engine::PurchaseProduct& product) override;
    void onFailure(const engine::PurchaseProduct& product, const std::string& message) override;
    void onCanceled(const engine::PurchaseProduct& product) override;
    void onRestored(const engine::PurchaseProduct& product) override;
    void onProductRequestSuccess(const std::vector<engine::PurchaseProduct>& products) override;
    void onProductRequestFailure(const std::string& message) override;
    void onRestoreComplete(bool ok, const std::string& message) override;

    void getProducts();
    void getTransactionHistory();

    // The transaction log.
    std::string getDBPath() const;
    bool openDB();
    bool prepareSqlStatements();
    void closeDB();
    void saveTxnToDB(int status, const std::string& json);
    void readTxnFromDB(std::vector<TxnRecord>& records, int count);
    void deleteTxnFromDB(const std::vector<int>& ids);
    void syncPendingTxns();
    void logSuccessfulTransaction(const TxnRecord& record);
    void logFailedTransaction(const TxnRecord& record);
    const std::vector<int>& getInFlightTxns() const { return m_inFlight; }
    const std::vector<std::string>& getProductNames() const { return m_productNames; }
    const std::vector<PackReward>& getStarterPackRewards() const { return m_packRewards; }

    // Request answers (the body and the request's custom data).
    static void onScreenTransactionsCallbackSuccess(const std::string& body, const std::string& data);
    static void onScreenTransactionsCallbackFailure(const std::string& body, const std::string& data);
    static void onLogSuccessfulTransactionCallbackSuccess(const std::string& body,
                                                          const std::string& data);
    static void onLogSuccessfulTransactionCallbackFailure(const std::string& body,
                                                          const std::string& data);
    static void onLogFailedTransactionCallbackSuccess(const std::string& body,
                                                      const std::string& data);
    static void onLogFailedTransactionCallbackFailure(const std::string& body,
                                                      const std::string& data);
    static void onGetProductsCallbackSuccess(const std::string& body, const std::string& data);
    static void onGetProductsCallbackFailure(const std::string& body, const std::string& data);
    static void onGetTransactionHistoryCallbackSuccess(const std::string& body,
                                                       const std::string& data);
    static void onGetTransactionHistoryCallbackFailure(const std::string& body,
                                                       const std::string& data);

    // The device members of the records and the products request.
    static void getDeviceInfo(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator);
    // Day-month-year "T" time "Z", in UTC on a 24-hour clock.
    static std::string getDateTimeString();
    static std::string successRecord(const engine::PurchaseProduct& product);
    static std::string failureRecord(const engine::PurchaseProduct& product,
                                     const std::string& message);
    // The text with the receipt and its signature masked, for log lines.
    static std::string redactedForLog(const std::string& json);
    // Reads the localized prices for the locale from a localization text.
    static void applyLocalization(const std::string& text, const std::string& locale);

private:
    PurchaseManager();
    PurchaseManager(const PurchaseManager&) = delete;
    PurchaseManager& operator=(const PurchaseManager&) = delete;

    void handleSuccess(const engine::PurchaseProduct& product);
    void handleFailure(const engine::PurchaseProduct& product, const std::string& message);
    void handleCanceled(const engine::PurchaseProduct& product);
    void reportEconomy(const std::string& productName, int coins);
    // What the starter pack's draw granted, for its result screen.
    void keepPackRewards();
    static void dispatchResult(const char* event, int value);
    static void post(const std::string& path, const std::string& body,
                     const std::string& customData,
                     void (*success)(const std::string&, const std::string&),
                     void (*failure)(const std::string&, const std::string&));
    void uploadDone(const std::string& customData, bool taken);
    // The transaction log's file; false (logged) when it cannot be opened.
    bool openLogFile();
    // Moves a damaged log aside and starts a fresh one that holds every row
    // still readable from it; recoverDamagedLog also prepares the statements.
    bool replaceDamagedLog();
    bool recoverDamagedLog();
    // One row under a new id; answers the SQLite result (SQLITE_DONE once it is in).
    int insertTxn(int status, const std::string& json);
    int readTxnRows(std::vector<TxnRecord>& records, int count);

    std::vector<std::string> m_productNames;
    std::vector<int> m_inFlight;
    std::vector<PackReward> m_packRewards;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insertTxnStatement = nullptr;
    sqlite3_stmt* m_fetchTxnStatement = nullptr;
    sqlite3_stmt* m_deleteTxnStatement = nullptr;
};
