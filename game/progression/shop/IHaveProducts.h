// A source of shop products (the skin and pet catalogues), one per item in catalogue order.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "game/progression/shop/Product.h"

class IHaveProducts {
public:
    virtual ~IHaveProducts() = default;
    [[nodiscard]] virtual std::vector<Product> GetProducts() = 0;
    [[nodiscard]] virtual Product GetProduct(int index) = 0;
    // Raised when buying an item with coins changed ownership.
    virtual engine::Event<>& OnProductsUpdate() = 0;
};
