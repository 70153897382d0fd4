// A shop shelf over the test catalogue and the shipped button template: one pooled button per
// product in a grid, named after the product; buying, too few coins, wearing, an item that
// cannot be worn, a shelf rebuilt while its button's press is running, and a source that is not
// one.
#include <gtest/gtest.h>

#include "engine/content/ContentPaths.h"
#include "engine/content/Prefabs.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/RectTransform.h"
#include "game/toolkit/pool/PoolSetup.h"
#include "game/ui/UiSetup.h"
#include "game/ui/shop/Shelf.h"
#include "tests/progression/ProgressionGame.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::GameObject;
using Inventory::PlayerInventory;
using Skins::SkinManager;

// A source of hand-made products, for items that cannot be worn.
class FixedProducts : public engine::Asset, public IHaveProducts {
public:
    std::vector<Product> products;
    std::vector<Product> GetProducts() override { return products; }
    Product GetProduct(int index) override { return products.at(static_cast<std::size_t>(index)); }
    engine::Event<>& OnProductsUpdate() override { return update; }
    engine::Event<> update;
};

class ShelfTest : public testing::Test {
protected:
    TempFolder folder;
    ProgressionGame game{folder.Path()};
    UI::Shelf* shelf = nullptr;

    ShelfTest() {
        engine::Engine::Current().config().contentRoot = BRISKO_CONTENT_DIR;
        RegisterUiTypes();
        RegisterPoolTypes();
        game.StartMainGame();
    }
    UI::Shelf& MakeShelf(engine::Asset& source) {
        GameObject& go = GameObject::Create("Shelf");
        go.SetActive(false);
        go.AddComponent<engine::RectTransform>();
        auto& pool = go.AddComponent<Pooling::Poolers::SetPooler>();
        pool.prefab = &engine::Prefabs::Template("ui/ShopButton");
        shelf = &go.AddComponent<UI::Shelf>();
        shelf->source = &source;
        shelf->pool = &pool;
        go.SetActive(true);
        shelf->Initialize();
        return *shelf;
    }
    UI::UI_ShopButton& Button(const std::string& name) {
        for (UI::UI_ShopButton* b : shelf->Buttons())
            if (b->gameObject().GetName() == name) return *b;
        throw std::runtime_error("no button " + name);
    }
    void SetCoins(int coins) {
        PlayerInventory::Modify("Coin", coins - PlayerInventory::GetCoin(), false);
    }
};

TEST_F(ShelfTest, OneButtonPerProductInAFourColumnGridNamedAfterIt) {
    SkinManager::SetActiveSkin(0);
    MakeShelf(*game.skins);
    const auto buttons = shelf->Buttons();
    ASSERT_EQ(buttons.size(), ProgressionGame::kSkins.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->gameObject().GetName(), ProgressionGame::kSkins[i].first);
        EXPECT_EQ(buttons[i]->ProductCost(), ProgressionGame::kSkins[i].second);
    }
    auto pos = [&](int i) {
        return buttons[static_cast<std::size_t>(i)]
            ->GetComponent<engine::RectTransform>()
            ->anchoredPosition();
    };
    EXPECT_FLOAT_EQ(pos(0).y, pos(3).y);
    EXPECT_LT(pos(0).x, pos(3).x);
    EXPECT_FLOAT_EQ(pos(4).x, pos(0).x) << "the fifth starts the second row";
    EXPECT_LT(pos(4).y, pos(0).y);
    // The worn default skin: owned, equipped, not pressable; a locked one: its price.
    EXPECT_TRUE(Button("Sky").IsOwnedShown());
    EXPECT_EQ(Button("Sky").bg->sprite, Button("Sky").equippedBg);
    EXPECT_FALSE(Button("Sky").iconBtn->interactable);
    EXPECT_TRUE(Button("Coral").btn->gameObject().activeSelf());
    EXPECT_EQ(Button("Coral").text->text(), "20");
}

TEST_F(ShelfTest, BuyingTakesThePriceOwnsAndWearsAndTooFewCoinsChangesNothing) {
    MakeShelf(*game.skins);
    SetCoins(25);
    Button("Mint").Pressed();  // 30: too few
    EXPECT_EQ(PlayerInventory::GetCoin(), 25);
    EXPECT_FALSE(SkinManager::IsOwned(2));
    EXPECT_EQ(game.log.Count("{this} No enough coin for Mint. 30 required"), 1);

    // The purchase rebuilds the shelf from inside the press (its update event), so the pressed
    // button gets a new action while the old one still runs.
    Button("Coral").btn->onClick.Invoke();
    EXPECT_EQ(PlayerInventory::GetCoin(), 5);
    EXPECT_TRUE(SkinManager::IsOwned(1));
    EXPECT_EQ(SkinManager::ActiveSkin(), game.skinAssets[1].get());
    EXPECT_EQ(game.log.Count(" Coral bought"), 1);
    EXPECT_TRUE(Button("Coral").IsOwnedShown());
    EXPECT_EQ(Button("Coral").bg->sprite, Button("Coral").equippedBg);

    // Wearing an owned skin costs nothing.
    SkinManager::SetActiveSkin(0);
    shelf->Initialize();
    Button("Coral").Pressed();
    EXPECT_EQ(PlayerInventory::GetCoin(), 5);
    EXPECT_EQ(SkinManager::ActiveSkin(), game.skinAssets[1].get());
}

TEST_F(ShelfTest, AnItemThatCannotBeWornIsBoughtOnceAndAMissingSourceIsNamed) {
    FixedProducts source;
    source.SetName("Fixed");
    int claims = 0;
    bool owned = false;
    Product flag;
    flag.name = "Flag";
    flag.cost = 10;
    flag.CanBuyCallback = [] { return PlayerInventory::GetCoin() >= 10; };
    flag.ClaimCallback = [&] {
        ++claims;
        owned = true;
        PlayerInventory::Modify("Coin", -10, false);
    };
    flag.IsOwnedCallback = [&] { return owned; };
    source.products = {flag};
    MakeShelf(source);
    SetCoins(30);
    Button("Flag").Pressed();
    Button("Flag").Pressed();
    EXPECT_EQ(claims, 1) << "an owned item is never paid for again";
    EXPECT_EQ(PlayerInventory::GetCoin(), 20);

    engine::Asset notASource;
    notASource.SetName("Plain");
    GameObject& go = GameObject::Create("Broken");
    go.SetActive(false);
    auto& broken = go.AddComponent<UI::Shelf>();
    broken.source = &notASource;
    EXPECT_EQ(testsupport::ErrorOf([&] { go.SetActive(true); }),
              "El objeto Plain no implementa la interfaz IHaveProducts");
}

}  // namespace
