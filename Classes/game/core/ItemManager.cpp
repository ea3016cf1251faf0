/*
 * Loads the power-up definitions from JSON into a table keyed by id and answers look-ups from it.
 * The shared instance and a default-constructed one read the asset file, while fromText fills a
 * table from given text; both ways go through parseItems. A bad entry costs only itself: parsing
 * goes on with the next one.
 */
#include "game/core/ItemManager.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "game/utils/JsonReader.h"
#include "game/utils/Utilities.h"

const char* const ItemManager::kItemsFile = "config/items.json";

namespace {

// Every key of an entry is checked for presence and type; a bad key reads as
// its default with one log line naming the file and the key.
Item readItem(JsonReader& reader, const rapidjson::Value& entry) {
    Item item;
    item.id = reader.readInt(entry, "id");
    item.coins = reader.readInt(entry, "coins");
    item.name = reader.readString(entry, "name");
    item.display_name = reader.readString(entry, "display_name");
    item.is_intro_powerup = reader.readBool(entry, "is_intro_powerup");
    item.can_purchase = reader.readBool(entry, "can_purchase");
    item.maxCap = reader.readInt(entry, "maxCap");
    item.imgPath = reader.readString(entry, "imgPath");
    item.imgPathWithBorder = reader.readString(entry, "imgPathWithBorder");
    return item;
}

}  // namespace

void ItemManager::parseItems(const std::string& text) {
    if (text.empty()) return;
    rapidjson::Document doc;
    if (!parseJsonText(doc, text, kItemsFile)) return;
    JsonReader reader(kItemsFile);
    if (!doc.IsObject()) {
        reader.report("(top level)", "is not an object");
        return;
    }
    const rapidjson::Value* list = reader.array(doc, "items");
    if (!list) return;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        const rapidjson::Value& entry = (*list)[i];
        const std::string scope = "items[" + std::to_string(i) + "]";
        if (!entry.IsObject()) {
            // Drops the scope left by the previous entry, because this report names the failing
            // entry itself.
            reader.setScope("");
            reader.report(scope, "is not an object");
            continue;
        }
        reader.setScope(scope);
        Item item = readItem(reader, entry);
        items[item.id] = item;
    }
}

ItemManager* ItemManager::getInstance() {
    // Never deleted, so item pointers handed out by the shared instance stay valid until the
    // process ends.
    static ItemManager* instance = new ItemManager();
    return instance;
}

ItemManager::ItemManager() {
    initItems();
}

void ItemManager::initItems() {
    parseItems(Utilities::readFileContents(kItemsFile));
}

ItemManager ItemManager::fromText(const std::string& text) {
    // The Empty tag picks the constructor that skips the asset file, so the table holds just what
    // the text gives.
    ItemManager manager{Empty{}};
    manager.parseItems(text);
    return manager;
}

// The pointer leads into the table itself, so a change made through it is seen by later look-ups.
// Parsing more text keeps it valid, since map nodes don't move, but an entry with the same id
// overwrites the item it points to.
Item* ItemManager::getItem(int id) {
    auto it = items.find(id);
    return it == items.end() ? nullptr : &it->second;
}

bool ItemManager::isValidId(int id) const {
    return items.count(id) != 0;
}

std::map<int, Item> ItemManager::getItemList() const {
    return items;
}
