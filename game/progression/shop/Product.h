// The record a shop shelf shows and acts on: an item's pictures and price, and callbacks that pay
// for it, grant it, and tell whether it is owned or in use. Sources (skins, pets) build them.
#pragma once

#include <functional>
#include <string>

struct Product {
    std::string name;      // the item's id (skin or pet): log lines, analytics, button names
    std::string icon;      // sprite name of the item's picture
    std::string costIcon;  // sprite name of the currency; empty for coins
    int cost = 0;          // coins
    std::function<void()> ClaimCallback;
    std::function<bool()> CanBuyCallback;
    std::function<bool()> IsOwnedCallback;
    std::function<bool()> IsEquippedCallback;
    std::function<void()> EquipCallback;  // empty: the item cannot be equipped

    [[nodiscard]] bool IsOwned() const { return IsOwnedCallback && IsOwnedCallback(); }
    [[nodiscard]] bool IsEquipped() const { return IsEquippedCallback && IsEquippedCallback(); }
    [[nodiscard]] bool IsEquippable() const { return static_cast<bool>(EquipCallback); }
    // Pays and grants when the user can pay now; false otherwise.
    bool TryBuy() const {
        if (!CanBuyCallback || !CanBuyCallback()) return false;
        if (ClaimCallback) ClaimCallback();
        return true;
    }
};
