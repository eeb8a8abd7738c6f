#pragma once
// For the boxes' tests: the real item and loot catalogue with the real box content, and boxes
// built on plain objects with a reveal that has no card template (it records what it is given).
#include <memory>
#include <string>

#include "economy/LootCatalogue.h"
#include "economy/LootContainer.h"
#include "economy/MultiplyLootSO.h"
#include "economy/boxes/BoxContent.h"
#include "economy/boxes/CardShooter.h"
#include "economy/boxes/LootBox.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace Tolvern::testing {

class BoxWorld : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        catalogue = LootCatalogue::Load(error);
        ASSERT_NE(catalogue, nullptr) << error;
        catalogue->Enable();
        content = BoxContent::Load(*catalogue, error);
        ASSERT_NE(content, nullptr) << error;
        auto* services = engine::GameObject::Create("Services");
        wallet = services->AddComponent<Wallet>();
        wallet->Init();
        analytic = services->AddComponent<LootboxAnalytic>();
        shooter = engine::GameObject::Create("Reveal")->AddComponent<CardShooter>();
    }

    LootSO* Loot(const std::string& name) const { return catalogue->FindLoot(name); }
    int Cards(const std::string& name) const { return static_cast<MultiplyLootSO*>(Loot(name))->PlayerHaveCards(); }

    // A box of that index on its own object, its group's closed lists filled.
    template <class Box>
    Box* MakeBox(int index) {
        auto* go = engine::GameObject::Create(BoxContent::kBoxNames[index]);
        auto* container = go->AddComponent<LootContainer>();
        container->_lootGroupDB = content->Group(content->Box(index).group);
        container->_lootWeight = content->Box(index).weights;
        auto* fixed = go->AddComponent<NotRepeatableItemContainer>();
        fixed->_healtSO = content->Health();
        fixed->_moneySO = content->Money();
        fixed->_clothLootboxSO = content->ClothToken();
        auto* box = go->AddComponent<Box>();
        box->_lootContainer = container;
        box->_notRepeatableItemContainer = fixed;
        box->_cardShooter = shooter;
        container->FillClosedLootDictionary();
        analytic->_lootboxes.push_back(box);
        analytic->SetEnabled(false);
        analytic->SetEnabled(true);
        return box;
    }

    // Opens the box and runs the frames its contents take.
    void Open(LootBox* box, bool first = false) {
        box->gameObject()->SetActive(true);
        box->StartBox(analytic, wallet, first, false);
        StepFrames(3);
    }

    std::unique_ptr<LootCatalogue> catalogue;
    std::unique_ptr<BoxContent> content;
    Wallet* wallet = nullptr;
    LootboxAnalytic* analytic = nullptr;
    CardShooter* shooter = nullptr;
};

}  // namespace Tolvern::testing
