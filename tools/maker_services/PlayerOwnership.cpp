#include "tools/maker_services/PlayerOwnership.h"

#include "tools/maker_services/ServiceExchange.h"

namespace maker {

bool PlayerOwnership::linked(int64_t member, int64_t owner) {
    Transaction tx(db_, Transaction::Read);
    Statement find(db_.handle(),
                   "SELECT 1 FROM account_links WHERE member_qid = ? AND owner_qid = ?");
    find.bind(1, member).bind(2, owner);
    return find.step();
}

bool PlayerOwnership::mayClaim(int64_t account, const std::string& playerId) {
    int64_t asNumber = 0;
    if (!parseWholeNumber(playerId, asNumber) || asNumber <= 0) return false;
    return asNumber == account || linked(asNumber, account);
}

bool PlayerOwnership::holds(int64_t account, const std::string& app, const std::string& playerId) {
    if (account <= 0 || playerId.empty()) return false;
    if (mayClaim(account, playerId)) return true;
    Transaction tx(db_, Transaction::Read);
    Statement assigned(db_.handle(), "SELECT 1 FROM player_ids WHERE app_id = ? AND "
                                     "network_id = ? AND player_id = ?");
    assigned.bind(1, app).bind(2, std::to_string(account)).bind(3, playerId);
    return assigned.step();
}

bool PlayerOwnership::link(int64_t member, int64_t owner, int64_t now) {
    if (member == owner) return true;
    Transaction tx(db_);
    Statement keep(db_.handle(), "INSERT OR REPLACE INTO account_links(member_qid, owner_qid, "
                                 "linked_at) VALUES(?, ?, ?)");
    keep.bind(1, member).bind(2, owner).bind(3, now);
    return keep.run();
}

}  // namespace maker
