// A shop shelf: one pooled button per product of its source (the skin or the pet catalogue), in a
// grid of `columns` columns below the top of `buttonsContainer`. Every press and every ownership
// change rebuilds the whole shelf from fresh products, so the buttons always show what is owned
// and in use. Each button's object is named after its product's id, so scripts can press it.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/widgets/RectTransform.h"
#include "game/progression/shop/IHaveProducts.h"
#include "game/toolkit/pool/SetPooler.h"
#include "game/ui/shop/UI_ShopButton.h"

namespace UI {

class Shelf : public engine::Component {
public:
    engine::Ref<engine::Asset> source;  // a settings asset implementing IHaveProducts
    IHaveProducts* productsSource = nullptr;
    engine::Ref<engine::RectTransform> buttonsContainer;
    engine::Ref<Pooling::Poolers::SetPooler> pool;
    std::string itemType = "skin";  // the analytics item type of this shelf's products
    int columns = 4;
    engine::Vector2 cellSize{220, 280};
    engine::Vector2 spacing{16, 16};
    float topPadding = 20;

    void Fields(engine::FieldVisitor& v) override;

    // Rebuilds the buttons from the source's products / from `products`.
    void Initialize();
    void Initialize(const std::vector<Product>& products);
    // A button's press: wear an owned item, or buy a locked one (then wear it).
    void OnSelected(const Product& product);
    [[nodiscard]] bool IsValidSource() const;
    // The buttons now shown, in product order.
    [[nodiscard]] std::vector<UI_ShopButton*> Buttons() const;

protected:
    void Awake() override;

private:
    void Place(UI_ShopButton& button, int index) const;

    engine::ScopedSubscription<> productsUpdate_;
    std::vector<engine::Ref<UI_ShopButton>> buttons_;
};

}  // namespace UI
