#pragma once

#include <deque>
#include <string>
#include <vector>

namespace engine {

// A product as the store kit knows it.
struct PurchaseProduct {
    std::string name;           // the key the game uses (its product id)
    std::string id;             // the store's product id
    std::string title;
    std::string description;
    std::string price;          // localized price text, e.g. "$0.99"
    float priceValue = 0.f;
    std::string currencyCode;   // e.g. "USD"
    std::string receipt;
    std::string receiptCipheredPayload;  // the receipt signature
    std::string transactionID;
};

// The store kit's listener, in slot order.
class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    virtual void onInitialized(bool ok) = 0;
    virtual void onSuccess(const PurchaseProduct& product) = 0;
    virtual void onFailure(const PurchaseProduct& product, const std::string& message) = 0;
    virtual void onCanceled(const PurchaseProduct& product) = 0;
    virtual void onRestored(const PurchaseProduct& product) = 0;
    virtual void onProductRequestSuccess(const std::vector<PurchaseProduct>& products) = 0;
    virtual void onProductRequestFailure(const std::string& message) = 0;
    virtual void onRestoreComplete(bool ok, const std::string& message) = 0;
};

// The in-app purchase plug-in stand-in. Every answer reaches the listener on
// the engine thread through the run-on-engine-thread queue (a later frame),
// never inside the call. What the store answers is scripted through
// PurchasePlugin::Store.
class PurchasePlugin {
public:
    static void init();
    static bool isInitialized();
    // The listener is not owned; null removes it.
    static void setListener(PurchaseListener* listener);
    static void removeListener();
    // The products the store knows (a copy).
    static std::vector<PurchaseProduct> getProducts();
    // Asks the store for its products: onProductRequestSuccess or Failure.
    static void refresh();
    // An empty name (a product the game could not name) answers a failure.
    static void purchase(const std::string& name);
    static void restore();

    // The scriptable store behind the plug-in (tests and tools).
    class Store {
    public:
        enum class Outcome { SUCCESS, FAILURE, CANCELED, RESTORED };

        // Products known to the store; the desktop default is the empty list.
        static void setProducts(const std::vector<PurchaseProduct>& products);
        static void addProduct(const PurchaseProduct& product);
        // The next purchase answers this (queued, one per purchase); after
        // the queue is empty every purchase answers the default outcome.
        static void queueOutcome(Outcome outcome, const std::string& message = "");
        static void setDefaultOutcome(Outcome outcome, const std::string& message = "");
        // The answer to init (default true) and to refresh (default success).
        static void setInitResult(bool ok);
        static void setProductRequestFailure(const std::string& message);  // empty: succeed
        static void setRestoreResult(bool ok, const std::string& message = "");

        // What was asked of the store, in order ("init", "refresh",
        // "purchase:<name>", "restore").
        static std::vector<std::string> requests();
        static std::vector<std::string> purchases();
        static void reset();
    };
};

}  // namespace engine
