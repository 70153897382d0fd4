/*
 * Fills a shop grid with pooled buttons and handles their presses. Awake only finds the product
 * source and subscribes to its updates; the buttons appear when an update arrives or Initialize is
 * called. A press leads to OnSelected, which equips or buys and then rebuilds the grid, so buttons
 * are never patched one by one.
 */
#include "game/ui/shop/Shelf.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsClient.h"
#include "game/saving/GameDataManager.h"

namespace UI {

void Shelf::Fields(engine::FieldVisitor& v) {
    v.Field("source", source);
    v.Field("buttonsContainer", buttonsContainer);
    v.Field("pool", pool);
    v.Field("itemType", itemType);
    v.Field("columns", columns);
    v.Field("cellSize", cellSize);
    v.Field("spacing", spacing);
    v.Field("topPadding", topPadding);
    // Place divides by columns, so zero must not get through.
    if (columns < 1) v.Reject("columns", "must be 1 or more");
}

bool Shelf::IsValidSource() const {
    return source && dynamic_cast<IHaveProducts*>(source.Get()) != nullptr;
}

void Shelf::Awake() {
    productsSource = source ? dynamic_cast<IHaveProducts*>(source.Get()) : nullptr;
    if (!productsSource) {
        throw engine::GameError("El objeto " + (source ? source->GetName() : std::string("null")) +
                                " no implementa la interfaz IHaveProducts");
    }
    productsUpdate_ = {productsSource->OnProductsUpdate(), [this] { Initialize(); }};
}

void Shelf::Initialize() {
    if (!productsSource) return;
    Initialize(productsSource->GetProducts());
}

void Shelf::Initialize(const std::vector<Product>& products) {
    if (!pool) throw engine::GameError("Shelf " + gameObject().GetPath() + " has no pool");
    // The old buttons go back to the pool before new ones are taken, so they can be reused.
    pool->EnqueueAll();
    buttons_.clear();
    engine::Transform* parent = buttonsContainer ? &buttonsContainer->transform() : &transform();
    for (const Product& product : products) {
        Poolable* item = pool->DequeueAt(parent, true);
        if (!item) continue;
        auto* button = item->gameObject().GetComponent<UI_ShopButton>();
        if (!button) {
            throw engine::GameError("Shelf " + gameObject().GetPath() +
                                    ": the pool's template has no UI_ShopButton");
        }
        item->gameObject().SetName(product.name);
        // The slot is the number of buttons placed so far, not the product's index, so a product
        // that got no pooled item leaves no gap.
        Place(*button, static_cast<int>(buttons_.size()));
        // The product is captured by value because the press comes long after the products list
        // may be gone.
        button->Initialize(product.icon, product.cost, [this, product] { OnSelected(product); });
        const bool owned = product.IsOwned();
        const bool equipped = product.IsEquipped();
        button->SetOwnership(owned);
        button->SetAsEquipped(equipped);
        // The item in use cannot be pressed, an owned one only if it can be equipped, and a locked
        // one always can, even when the coins are short. This must follow SetOwnership, whose flag
        // SetInteractable reads.
        button->SetInteractable(equipped ? false : owned ? product.IsEquippable() : true);
        buttons_.emplace_back(button);
    }
}

// Anchors the button to the parent's top centre and centres the full row on it. With the default 4
// columns, 220 x 280 cells, spacing 16 and padding 20, index 5 is column 1, row 1: x = (1 - 1.5) *
// 236 = -118 and y = -20 - 296 = -316.
void Shelf::Place(UI_ShopButton& button, int index) const {
    auto* rect = button.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const int column = index % columns;
    const int row = index / columns;
    const float centre = static_cast<float>(columns - 1) * 0.5f;
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta(cellSize);
    rect->SetAnchoredPosition({(static_cast<float>(column) - centre) * (cellSize.x + spacing.x),
                               -topPadding - static_cast<float>(row) * (cellSize.y + spacing.y)});
}

void Shelf::OnSelected(const Product& product) {
    if (product.IsOwned()) {
        // An owned item is worn, never paid for again, even when it cannot be worn.
        if (product.IsEquippable()) {
            product.EquipCallback();
            GameDataManager::RequestAutoSave();
        }
        Initialize();
        return;
    }
    if (product.TryBuy()) {
        engine::AnalyticsClient::ResourceEvent(engine::ResourceFlow::Sink, "coin",
                                               static_cast<float>(product.cost), itemType,
                                               product.name);
        // The purchase asked for its save before the item was put on; the item worn is saved too.
        if (product.EquipCallback) {
            product.EquipCallback();
            GameDataManager::RequestAutoSave();
        }
        engine::Log::Info(ToString() + " " + product.name + " bought");
    } else {
        engine::Log::Warning("{this} No enough coin for " + product.name + ". " +
                             std::to_string(product.cost) + " required");
    }
    // Rebuilds after a failed purchase as well as a successful one.
    Initialize();
}

std::vector<UI_ShopButton*> Shelf::Buttons() const {
    std::vector<UI_ShopButton*> out;
    for (const auto& b : buttons_) {
        if (b) out.push_back(b.Get());
    }
    return out;
}

}  // namespace UI
