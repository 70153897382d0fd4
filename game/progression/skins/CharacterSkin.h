// A character skin: a settings asset whose name is its id. It names its art: the head and body
// pictures (shop, rewards), the colour of the body material (the body is always drawn lit, so
// the colour is all a skin changes of it), and the extras mounted on bone slots (equipment
// prefabs such as {"prefab": "extras/Crown"}, each carrying an Equipment with its slot). Priced
// in coins for the shop.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

class CharacterSkin : public engine::Asset {
public:
    std::string iconHead;  // sprite name
    std::string iconBody;  // sprite name: the shop and reward picture
    engine::Color color;   // the body material's "_Color"
    std::vector<engine::Ref<engine::GameObject>> skinExtras;  // equipment prefab templates
    int price = 10;                                           // coins

    [[nodiscard]] const std::string& Id() const { return GetName(); }
    [[nodiscard]] const std::string& IconHead() const { return iconHead; }
    [[nodiscard]] const std::string& IconBody() const { return iconBody; }

    void Fields(engine::FieldVisitor& v) override {
        v.Field("iconHead", iconHead);
        v.Field("iconBody", iconBody);
        v.Field("color", color);
        v.Field("skinExtras", skinExtras);
        v.Field("price", price);
    }
};
