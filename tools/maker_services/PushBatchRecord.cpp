#include "tools/maker_services/PushMessaging.h"

namespace maker {

std::vector<std::string> PushMessaging::batches() {
    std::vector<std::string> bodies;
    Transaction tx(db_, Transaction::Read);
    Statement all(db_.handle(), "SELECT body FROM push_batches ORDER BY id");
    while (all.step()) bodies.push_back(all.text(0));
    return bodies;
}

}  // namespace maker
