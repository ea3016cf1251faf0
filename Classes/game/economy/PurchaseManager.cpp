/*
 * Takes a purchase from the request to the granted goods. tryAndMakePurchase first asks the server
 * through screenTransactions, and its success callback hands the denomination on to makePurchase.
 * The store answers through the listener methods, which move the result, failure and cancel
 * answers to the engine thread and call the handle methods; these announce the outcome by an event
 * and, except for a cancel, log the transaction. kProducts ties denominations, product ids and
 * coin amounts together for these steps.
 */
#include "game/economy/PurchaseManager.h"

#include <algorithm>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinEconomy.h"
#include "game/economy/CoinReward.h"
#include "game/economy/ItemReward.h"
#include "game/economy/LootTableManager.h"
#include "game/economy/PurchaseTypes.h"
#include "game/model/Player.h"
#include "game/utils/Utilities.h"
#include "services/AdjustUtils.h"
#include "services/StatsManager.h"

namespace {
// No lock guards this pointer, so getInstance belongs on the engine thread: two first calls at the
// same moment could make two managers.
PurchaseManager* sManager = nullptr;

// The store's products. The 5000 denomination names the pack whose id and
// store row say 5500, and 5500 is what it grants; the dollar values are as
// recorded, which the server's records rely on.
struct ProductRow {
    int denomination;
    // Pointers, because the strings may be constructed after this table and applyLocalization
    // overwrites the prices later. Taking the address is fine at any time; the text is read when a
    // lookup runs.
    const std::string* productId;
    const std::string* price;
    int coins;
    float usd;
    int kind;  // 0 coins, 1 starter pack
};
const ProductRow kProducts[] = {
    {CoinEconomy::COIN_100, &CoinEconomy::IAP_PRODUCT_COIN_100, &CoinEconomy::PRICE_COIN_100, 100, 0.31f, 0},
    {CoinEconomy::COIN_1000, &CoinEconomy::IAP_PRODUCT_COIN_1000, &CoinEconomy::PRICE_COIN_1000, 1000, 1.24f, 0},
    {CoinEconomy::COIN_5000, &CoinEconomy::IAP_PRODUCT_COIN_5500, &CoinEconomy::PRICE_COIN_5500, 5500, 6.2f, 0},
    {CoinEconomy::COIN_11000, &CoinEconomy::IAP_PRODUCT_COIN_11000, &CoinEconomy::PRICE_COIN_11000, 11000, 12.39f, 0},
    {CoinEconomy::COIN_24000, &CoinEconomy::IAP_PRODUCT_COIN_24000, &CoinEconomy::PRICE_COIN_24000, 24000, 23.23f, 0},
    {CoinEconomy::COIN_140000, &CoinEconomy::IAP_PRODUCT_COIN_140000, &CoinEconomy::PRICE_COIN_140000, 140000, 116.15f, 0},
    {CoinEconomy::HOLI_STARTER_PACK, &CoinEconomy::IAP_PRODUCT_HOLI_STARTER_PACK, &CoinEconomy::PRICE_HOLI_STARTER_PACK, 1000, 0.99f, 1},
};

// Callers pass product.name, so the store plugin's product names must equal the ids in this table.
// An unknown name gives null, which callers turn into kind -1 before they touch the row.
const ProductRow* rowByName(const std::string& name) {
    for (const ProductRow& row : kProducts)
        if (*row.productId == name) return &row;
    return nullptr;
}

// Every grant is kept in the saved purchase history under its transaction id.
bool wasGranted(const Player& player, const engine::PurchaseProduct& product) {
    // An empty id cannot tell one purchase from another, so it never counts as granted.
    return !product.transactionID.empty() &&
           player.getPurchaseHistory().count(product.transactionID) > 0;
}

// Text for trackPurchase. It grants nothing: the pack's goods come from the draw on
// kStarterPackTable.
constexpr const char kStarterPackRewards[] = "coins: 1000, life: 7200, rocket_chakra: 2";

// Store answers may come from another thread: the steps run on the engine's.
template <typename Work>
void onEngineThread(Work work) {
    // On the engine thread the work is done before the store's call returns; from another thread
    // it is queued and runs later. The lambdas therefore capture copies, as the references they
    // were given may be gone by then.
    if (engine::EngineThread::isCurrent())
        work();
    else
        engine::EngineThread::post(work);
}
}  // namespace

PurchaseManager* PurchaseManager::getInstance() {
    if (!sManager) sManager = new PurchaseManager();
    return sManager;
}

void PurchaseManager::destroyInstance() {
    delete sManager;
    sManager = nullptr;
}

PurchaseManager::PurchaseManager() {
    engine::PurchasePlugin::init();
    engine::PurchasePlugin::setListener(this);
}

PurchaseManager::~PurchaseManager() {
    // The listener goes first, so that the store cannot call into a manager that is being torn
    // down.
    engine::PurchasePlugin::removeListener();
    closeDB();
}

int PurchaseManager::getPurchaseItemType(const std::string& name) {
    const ProductRow* row = rowByName(name);
    return row ? row->kind : -1;
}

std::string PurchaseManager::productIdFor(int denomination) {
    for (const ProductRow& row : kProducts)
        if (row.denomination == denomination) return *row.productId;
    return "";
}

void PurchaseManager::init() {
    // The names must be in place before getProducts, which sends them. Clearing first keeps a
    // second init from listing each product twice.
    m_productNames.clear();
    for (const engine::PurchaseProduct& product : engine::PurchasePlugin::getProducts())
        m_productNames.push_back(product.name);
    getProducts();
    applyLocalization(Utilities::readFileContents(kLocalizationFile), Utilities::getLocale());
    closeDB();
    openDB();
    syncPendingTxns();
}

// Expects an object keyed by locale, each entry with a currency_sym text and a product_price
// object. What is missing or of the wrong type keeps its current value: if product_price holds
// PRICE_COIN_1000 alone, the other six prices stay as they were, while the currency symbol may
// still change.
void PurchaseManager::applyLocalization(const std::string& text, const std::string& locale) {
    if (text.empty()) return;
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return;
    auto entry = doc.FindMember(locale.c_str());
    if (entry == doc.MemberEnd() || !entry->value.IsObject()) return;
    const rapidjson::Value& values = entry->value;
    auto symbol = values.FindMember("currency_sym");
    if (symbol != values.MemberEnd() && symbol->value.IsString())
        CoinEconomy::currency_symbol = symbol->value.GetString();
    auto prices = values.FindMember("product_price");
    if (prices == values.MemberEnd() || !prices->value.IsObject()) return;
    const struct {
        const char* key;
        std::string* price;
    } keys[] = {
        {"PRICE_COIN_100", &CoinEconomy::PRICE_COIN_100},
        {"PRICE_COIN_1000", &CoinEconomy::PRICE_COIN_1000},
        {"PRICE_COIN_5500", &CoinEconomy::PRICE_COIN_5500},
        {"PRICE_COIN_11000", &CoinEconomy::PRICE_COIN_11000},
        {"PRICE_COIN_24000", &CoinEconomy::PRICE_COIN_24000},
        {"PRICE_COIN_140000", &CoinEconomy::PRICE_COIN_140000},
        {"PRICE_HOLI_STARTER_PACK", &CoinEconomy::PRICE_HOLI_STARTER_PACK},
    };
    for (const auto& k : keys) {
        auto it = prices->value.FindMember(k.key);
        if (it != prices->value.MemberEnd() && it->value.IsString()) *k.price = it->value.GetString();
    }
}

void PurchaseManager::tryAndMakePurchase(int denomination) { screenTransactions(denomination); }

void PurchaseManager::screenTransactions(int denomination) {
    // The denomination goes along as custom data, because the answer arrives in a static function
    // that has no other link to this call.
    post("iap/v3/screen", "{\"store\":\"google_play\"}", std::to_string(denomination),
         &PurchaseManager::onScreenTransactionsCallbackSuccess,
         &PurchaseManager::onScreenTransactionsCallbackFailure);
}

void PurchaseManager::makePurchase(int denomination) {
    engine::PurchasePlugin::purchase(productIdFor(denomination));
}

void PurchaseManager::onScreenTransactionsCallbackSuccess(const std::string&,
                                                          const std::string& data) {
    const long long denomination = Utilities::stringToInt(data);
    engine::log("IAP Manager: Screen Transaction Call Success. Initating purchase of %lld coins",
                denomination);
    getInstance()->makePurchase(static_cast<int>(denomination));
}

void PurchaseManager::onScreenTransactionsCallbackFailure(const std::string&, const std::string&) {
    engine::log("IAP Manager: Screen Transaction Call Failed");
    dispatchResult(kCoinResultEvent, PurchaseTypes::COINS_PURCHASE_FAILED);
}

void PurchaseManager::dispatchResult(const char* event, int value) {
    // Listeners receive the address of this local, so they must read the value during the dispatch
    // and not keep the pointer.
    int status = value;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, &status);
}

// ------------------------------------------------------------ the store kit

void PurchaseManager::onInitialized(bool) { engine::log("IAP Manager: initialized"); }

void PurchaseManager::onSuccess(const engine::PurchaseProduct& product) {
    // The step asks for the instance when it runs instead of capturing this: if the manager was
    // destroyed while the step was queued, a new one handles it.
    onEngineThread([product] { getInstance()->handleSuccess(product); });
}

void PurchaseManager::onFailure(const engine::PurchaseProduct& product, const std::string& message) {
    onEngineThread([product, message] { getInstance()->handleFailure(product, message); });
}

void PurchaseManager::onCanceled(const engine::PurchaseProduct& product) {
    onEngineThread([product] { getInstance()->handleCanceled(product); });
}

void PurchaseManager::onRestored(const engine::PurchaseProduct&) {
    engine::log("IAP Manager: Restored");
}

void PurchaseManager::onProductRequestSuccess(const std::vector<engine::PurchaseProduct>&) {
    engine::log("IAP Manager: Product Request Success");
}

void PurchaseManager::onProductRequestFailure(const std::string&) {
    engine::log("IAP Manager: Product Request Failure");
}

void PurchaseManager::onRestoreComplete(bool, const std::string&) {
    engine::log("IAP Manager: Restore Complete");
}

// The order matters: goods, trackPurchase, then persistData, so that the goods and the history
// entry wasGranted looks up are saved together, and only then the report and the event. A product
// outside the table has kind -1: it grants nothing and sends no event, but is still passed to
// AdjustUtils and logged.
void PurchaseManager::handleSuccess(const engine::PurchaseProduct& product) {
    engine::log("IAP Manager: Transaction Success");
    Player* player = GameManager::getInstance()->getPlayer();
    const ProductRow* row = rowByName(product.name);
    const int kind = row ? row->kind : -1;
    if (kind >= 0 && wasGranted(*player, product)) {
        // The store may deliver one success twice, also after a restart.
        engine::log("IAP Manager: Transaction %s was already granted",
                    product.transactionID.c_str());
        // A repeated delivery still sends its result event, but returns before the goods, the
        // tracking and the log are touched a second time.
        dispatchResult(kind == 0 ? kCoinResultEvent : kPackResultEvent,
                       kind == 0 ? PurchaseTypes::COINS_PURCHASED
                                 : PurchaseTypes::STARTER_PACK_PURCHASED);
        return;
    }
    if (kind == 0) {
        player->addCoins(row->coins, true);
        player->trackPurchase(product.id, product.transactionID, product.price,
                              product.currencyCode, row->usd, row->coins, "");
        player->persistData(false);
        reportEconomy(product.name, row->coins);
        dispatchResult(kCoinResultEvent, PurchaseTypes::COINS_PURCHASED);
    } else if (kind == 1) {
        // Item id -1 asks for a draw. The returned maps are not needed, as keepPackRewards reads
        // the rewards themselves.
        LootTableManager::getInstance()->rewardItem(kStarterPackTable, -1, true);
        // Must follow the draw directly: lastGrantedRewards knows the last granting draw alone, so
        // another draw in between would put the wrong prizes on the result screen.
        keepPackRewards();
        player->setBundlePackPurchased(kStarterPackTable);
        player->trackPurchase(product.id, product.transactionID, product.price,
                              product.currencyCode, row->usd, row->coins, kStarterPackRewards);
        player->persistData(false);
        reportEconomy(product.name, row->coins);
        dispatchResult(kPackResultEvent, PurchaseTypes::STARTER_PACK_PURCHASED);
    }
    AdjustUtils::getInstance()->trackPurchase(product.transactionID);
    saveTxnToDB(IAP_TXN_STATUS::SUCCESS, successRecord(product));
}

void PurchaseManager::keepPackRewards() {
    // The list holds plain copies, because the Reward objects belong to the loot table manager.
    // Clearing first leaves it empty when the draw picked nothing.
    m_packRewards.clear();
    for (Reward* reward : LootTableManager::getInstance()->lastGrantedRewards()) {
        PackReward kept;
        kept.quantity = reward->getQty();
        if (auto* item = dynamic_cast<ItemReward*>(reward)) {
            kept.kind = PackReward::ITEM;
            kept.itemId = item->getItemId();
        } else if (dynamic_cast<CoinReward*>(reward) != nullptr) {
            kept.kind = PackReward::COINS;
        }
        m_packRewards.push_back(kept);
    }
}

void PurchaseManager::reportEconomy(const std::string& productName, int coins) {
    Player* player = GameManager::getInstance()->getPlayer();
    // Read after the grant, so a coin pack is already included: 200 coins held before the 5500
    // pack give a balance of 5700, with 5500 as the amount.
    const int balance = player->getCoins();
    StatsManager::economy(std::to_string(CoreLibrary::currentLevel), productName, "", "",
                          std::to_string(player->getSessionCount()), "paid_credit", balance, coins,
                          coins, balance, 0, "coin", "", "", "", StatsPriority(1));
}

// A failure is logged for upload, even for a product outside the table, which gets no event. A
// cancel sends the same events but leaves no record.
void PurchaseManager::handleFailure(const engine::PurchaseProduct& product,
                                    const std::string& message) {
    engine::log("IAP Manager: Transaction Failure");
    const int kind = getPurchaseItemType(product.name);
    if (kind == 0) dispatchResult(kCoinResultEvent, PurchaseTypes::COINS_PURCHASE_FAILED);
    if (kind == 1) dispatchResult(kPackResultEvent, PurchaseTypes::STARTER_PACK_FAILED);
    saveTxnToDB(IAP_TXN_STATUS::FAILURE, failureRecord(product, message));
}

void PurchaseManager::handleCanceled(const engine::PurchaseProduct& product) {
    engine::log("IAP Manager: Transaction Cancelled");
    const int kind = getPurchaseItemType(product.name);
    if (kind == 0) dispatchResult(kCoinResultEvent, PurchaseTypes::COINS_PURCHASE_FAILED);
    if (kind == 1) dispatchResult(kPackResultEvent, PurchaseTypes::STARTER_PACK_FAILED);
}
