/*
 * Simulates an in-app purchase store whose answers are scripted in advance through Store. One
 * process-wide State behind a mutex holds the script, the product list, the listener and a record
 * of the requests. Each request locks, records itself and copies out what its answer needs; once
 * the lock is released, it hands a closure to deliver, which posts it to the engine thread.
 * deliver takes the same non-recursive mutex, so calling it with the lock held would deadlock. A
 * purchase made before a successful init is answered with a failure.
 */
#include "engine/standins/PurchasePlugin.h"

#include <mutex>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

using Outcome = PurchasePlugin::Store::Outcome;

// One scripted purchase answer. The message is used only for FAILURE; the other outcomes ignore
// it.
struct Scripted {
    Outcome outcome = Outcome::SUCCESS;
    std::string message;
};

// Everything the plug-in and its scripted store share. The mutex guards every other field.
struct State {
    std::mutex mutex;
    bool initialized = false;
    // Not owned. Queued answers read this pointer when they run, so it has to be cleared before
    // the listener is destroyed.
    PurchaseListener* listener = nullptr;
    // Bumped by reset(), so answers queued before it are dropped.
    unsigned generation = 0;
    std::vector<PurchaseProduct> products;
    // Used from the front, one per purchase; fallback answers once this is empty.
    std::deque<Scripted> queued;
    Scripted fallback;
    bool initResult = true;
    std::string productFailure;
    bool restoreOk = true;
    std::string restoreMessage;
    std::vector<std::string> requests;
    std::vector<std::string> purchases;
    unsigned transactionCounter = 0;
};

State& state() {
    // Built on first use, which C++ makes thread-safe, so no start-up order matters.
    static State s;
    return s;
}

// Runs `fn` with the listener on the engine thread on a later frame; the
// listener is looked up then, so one set after the call still hears it.
void deliver(std::function<void(PurchaseListener*)> fn) {
    // Remembers which generation the answer belongs to. With generation 0 captured here and a
    // reset() before the closure runs, the state holds 1 and the answer is dropped.
    unsigned generation;
    {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        generation = s.generation;
    }
    EngineThread::post([fn = std::move(fn), generation] {
        PurchaseListener* listener;
        {
            State& s = state();
            std::lock_guard<std::mutex> lock(s.mutex);
            if (s.generation != generation) return;
            listener = s.listener;
        }
        // Called with the mutex released, so a listener can call back into the plug-in, for
        // example purchase() from onInitialized. Without a listener the answer is lost, not kept
        // for later.
        if (listener) fn(listener);
    });
}

}  // namespace

void PurchasePlugin::init() {
    bool ok;
    {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.requests.push_back("init");
        ok = s.initResult;
        // A failed init also clears the flag left by an earlier successful one.
        s.initialized = ok;
    }
    deliver([ok](PurchaseListener* l) { l->onInitialized(ok); });
}

bool PurchasePlugin::isInitialized() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.initialized;
}

void PurchasePlugin::setListener(PurchaseListener* listener) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.listener = listener;
}

// Answers already queued are dropped too, unless another listener is set before they run.
void PurchasePlugin::removeListener() { setListener(nullptr); }

std::vector<PurchaseProduct> PurchasePlugin::getProducts() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.products;
}

void PurchasePlugin::refresh() {
    std::string failure;
    std::vector<PurchaseProduct> products;
    {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.requests.push_back("refresh");
        // Copied at the time of the request: products added after this call are not in the answer,
        // even though it arrives later.
        failure = s.productFailure;
        products = s.products;
    }
    if (!failure.empty())
        deliver([failure](PurchaseListener* l) { l->onProductRequestFailure(failure); });
    else
        deliver([products](PurchaseListener* l) { l->onProductRequestSuccess(products); });
}

void PurchasePlugin::purchase(const std::string& name) {
    Scripted answer;
    PurchaseProduct product;
    bool initialized;
    {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.requests.push_back("purchase:" + name);
        // Recorded whatever the outcome, so this list shows attempts and not completed purchases.
        s.purchases.push_back(name);
        initialized = s.initialized;
        if (name.empty()) {
            // No such product: the scripted answers stay for real purchases.
            answer = {Outcome::FAILURE, "unknown product"};
        } else if (!s.queued.empty()) {
            answer = s.queued.front();
            s.queued.pop_front();
        } else {
            // Copied and not used up, so it answers any number of purchases.
            answer = s.fallback;
        }
        bool known = false;
        // The first product with this name wins if the list holds duplicates.
        for (const auto& p : s.products)
            if (p.name == name) {
                product = p;
                known = true;
                break;
            }
        // A name missing from the list can still be bought; the name then doubles as the id and
        // the other details stay empty.
        if (!known) {
            product.name = name;
            product.id = name;
        }
        // Only these two outcomes carry a transaction. The first one after a reset gets
        // "desktop-txn-1" and "desktop-receipt-1", the next one 2. The fields go into the local
        // copy, so the store's product list never gains a receipt.
        if (answer.outcome == Outcome::SUCCESS || answer.outcome == Outcome::RESTORED) {
            ++s.transactionCounter;
            product.transactionID = "desktop-txn-" + std::to_string(s.transactionCounter);
            product.receipt = "desktop-receipt-" + std::to_string(s.transactionCounter);
            product.receiptCipheredPayload = "desktop-signature";
        }
    }
    // Tested outside the locked block because deliver locks again.
    if (!initialized) {
        log("PurchasePlugin: purchase of %s before init", name.c_str());
        deliver([product](PurchaseListener* l) { l->onFailure(product, "not initialized"); });
        return;
    }
    if (name.empty()) log("PurchasePlugin: purchase without a product name");
    switch (answer.outcome) {
        case Outcome::SUCCESS:
            deliver([product](PurchaseListener* l) { l->onSuccess(product); });
            break;
        case Outcome::FAILURE: {
            // A scripted failure without a message still gives the listener a text to show.
            std::string message = answer.message.empty() ? "purchase failed" : answer.message;
            deliver([product, message](PurchaseListener* l) { l->onFailure(product, message); });
            break;
        }
        case Outcome::CANCELED:
            deliver([product](PurchaseListener* l) { l->onCanceled(product); });
            break;
        case Outcome::RESTORED:
            deliver([product](PurchaseListener* l) { l->onRestored(product); });
            break;
    }
}

void PurchasePlugin::restore() {
    bool ok;
    std::string message;
    {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.requests.push_back("restore");
        ok = s.restoreOk;
        message = s.restoreMessage;
    }
    deliver([ok, message](PurchaseListener* l) { l->onRestoreComplete(ok, message); });
}

void PurchasePlugin::Store::setProducts(const std::vector<PurchaseProduct>& products) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.products = products;
}

void PurchasePlugin::Store::addProduct(const PurchaseProduct& product) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.products.push_back(product);
}

void PurchasePlugin::Store::queueOutcome(Outcome outcome, const std::string& message) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queued.push_back({outcome, message});
}

void PurchasePlugin::Store::setDefaultOutcome(Outcome outcome, const std::string& message) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.fallback = {outcome, message};
}

void PurchasePlugin::Store::setInitResult(bool ok) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.initResult = ok;
}

void PurchasePlugin::Store::setProductRequestFailure(const std::string& message) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.productFailure = message;
}

void PurchasePlugin::Store::setRestoreResult(bool ok, const std::string& message) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.restoreOk = ok;
    s.restoreMessage = message;
}

std::vector<std::string> PurchasePlugin::Store::requests() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.requests;
}

std::vector<std::string> PurchasePlugin::Store::purchases() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.purchases;
}

void PurchasePlugin::Store::reset() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Counted up, not set back to zero like the other fields: an answer queued under an old
    // generation must not match the new one.
    unsigned generation = s.generation + 1;
    s.initialized = false;
    s.listener = nullptr;
    s.generation = generation;
    s.products.clear();
    s.queued.clear();
    s.fallback = Scripted();
    s.initResult = true;
    s.productFailure.clear();
    s.restoreOk = true;
    s.restoreMessage.clear();
    s.requests.clear();
    s.purchases.clear();
    // Transaction numbers start from 1 again, so each test sees the same ids.
    s.transactionCounter = 0;
}

}  // namespace engine
