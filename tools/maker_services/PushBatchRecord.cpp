#include "tools/maker_services/PushMessaging.h"

namespace maker {

std::vector<std::string> PushMessaging::batches() {
    std::vector<std::string> bodies;
    std::lock_guard<std::mutex> lock(db_.lock());
    Statement all(db_.handle(), "SELECT body FROM push_batches ORDER BY id");
    while (all.step()) bodies.push_back(all.text(0));
    return bodies;
}

}  // namespace maker
