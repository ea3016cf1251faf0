#pragma once

#include <map>
#include <string>

#include "game/core/Item.h"

// The power-up table, read once from "config/items.json". Items live for the
// whole process; look-ups by id answer null for an unknown id.
class ItemManager {
public:
    // The shared instance, created (and the item file read) on first use.
    static ItemManager* getInstance();

    // Reads the item file. A caller may keep an instance of its own.
    ItemManager();
    // An instance built from an item file's text instead of the asset (tests,
    // tools).
    static ItemManager fromText(const std::string& text);

    // Null when the id is not in the table.
    Item* getItem(int id);
    bool isValidId(int id) const;
    // A copy of the table, in ascending id order.
    std::map<int, Item> getItemList() const;

    // Adds the entries of an item file's text (a later entry with the same id
    // replaces the earlier one). Bad entries and keys are logged and read as
    // their defaults; text that is not an item file adds nothing.
    void parseItems(const std::string& text);

    static const char* const kItemsFile;  // "config/items.json"

private:
    struct Empty {};
    explicit ItemManager(Empty) {}
    void initItems();

    std::map<int, Item> items;
};
