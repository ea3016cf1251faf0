#include "game/core/ItemManager.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"

const char* const ItemManager::kItemsFile = "config/items.json";

namespace {

// Checked reads of one item entry: a missing or wrong-typed key reads as the
// default and is logged once, naming the file and the key.
class EntryReader {
public:
    EntryReader(const rapidjson::Value& entry, size_t index) : entry_(entry), index_(index) {}

    int32_t readInt(const char* key) const {
        const rapidjson::Value* v = find(key);
        if (!v) return 0;
        if (!v->IsInt()) {
            complain(key, "is not a 32-bit integer");
            return 0;
        }
        return v->GetInt();
    }

    // True only for the literal true.
    bool readBool(const char* key) const {
        const rapidjson::Value* v = find(key);
        if (!v) return false;
        if (!v->IsBool()) {
            complain(key, "is not a Boolean");
            return false;
        }
        return v->GetBool();
    }

    std::string readString(const char* key) const {
        const rapidjson::Value* v = find(key);
        if (!v) return std::string();
        if (!v->IsString()) {
            complain(key, "is not a text");
            return std::string();
        }
        return std::string(v->GetString(), v->GetStringLength());
    }

private:
    const rapidjson::Value* find(const char* key) const {
        auto it = entry_.FindMember(key);
        if (it == entry_.MemberEnd()) {
            complain(key, "is missing");
            return nullptr;
        }
        return &it->value;
    }

    void complain(const char* key, const char* what) const {
        engine::log("ItemManager: %s: items[%zu] key \"%s\" %s", ItemManager::kItemsFile, index_,
                    key, what);
    }

    const rapidjson::Value& entry_;
    size_t index_;
};

Item readItem(const rapidjson::Value& entry, size_t index) {
    EntryReader r(entry, index);
    Item item;
    item.id = r.readInt("id");
    item.coins = r.readInt("coins");
    item.name = r.readString("name");
    item.display_name = r.readString("display_name");
    item.is_intro_powerup = r.readBool("is_intro_powerup");
    item.can_purchase = r.readBool("can_purchase");
    item.maxCap = r.readInt("maxCap");
    item.imgPath = r.readString("imgPath");
    item.imgPathWithBorder = r.readString("imgPathWithBorder");
    return item;
}

}  // namespace

void ItemManager::parseItems(const std::string& text) {
    if (text.empty()) return;
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError()) {
        engine::log("ItemManager: %s is not valid JSON (error %d at offset %zu)", kItemsFile,
                    static_cast<int>(doc.GetParseError()), doc.GetErrorOffset());
        return;
    }
    if (!doc.IsObject()) {
        engine::log("ItemManager: %s: the top level is not an object", kItemsFile);
        return;
    }
    auto list = doc.FindMember("items");
    if (list == doc.MemberEnd()) {
        engine::log("ItemManager: %s: key \"items\" is missing", kItemsFile);
        return;
    }
    if (!list->value.IsArray()) {
        engine::log("ItemManager: %s: key \"items\" is not a list", kItemsFile);
        return;
    }
    size_t index = 0;
    for (const auto& entry : list->value.GetArray()) {
        if (!entry.IsObject()) {
            engine::log("ItemManager: %s: items[%zu] is not an object", kItemsFile, index);
        } else {
            Item item = readItem(entry, index);
            items[item.id] = item;
        }
        ++index;
    }
}

ItemManager ItemManager::fromText(const std::string& text) {
    ItemManager manager{Empty{}};
    manager.parseItems(text);
    return manager;
}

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
