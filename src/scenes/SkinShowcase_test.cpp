// The player's skin choice, the bots' random skins and the menu showcase.
#include <gtest/gtest.h>

#include <map>

#include "characters/CharacterSkinContainer.h"
#include "characters/MenuCharacterRotator.h"
#include "characters/MenuCharacterSkin.h"
#include "characters/ShopPreviewCharacterSkinController.h"
#include "characters/SkinController.h"
#include "economy/LootDB.h"
#include "economy/wallets/WinCounter.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "saves/Save.h"
#include "scenes/SkinCatalogue.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;
using Tolvern::Scenes::SkinCatalogue;

class SkinShowcaseTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ShopItem::ClearDatabase();
        catalogue_.Enable();
        catalogue_.FillRarities(db_);
        engine::Random::InitState(3);
    }
    void TearDown() override {
        Saves::Save::Shop::Loaded.reset();
        ShopItem::ClearDatabase();
        EngineTest::TearDown();
    }
    // A showcase model whose container holds every skin of the catalogue.
    MenuCharacterSkin* MakeShowcase(const char* name = "Showcase") {
        auto* go = engine::GameObject::Create(name);
        auto* container = go->AddComponent<CharacterSkinContainer>();
        for (const auto& h : catalogue_.Heads()) AddSkin(container, go, h.get(), h.get() == ShopItem::DefaultHead);
        for (const auto& b : catalogue_.Bodies()) AddSkin(container, go, b.get(), false);
        auto* menu = go->AddComponent<MenuCharacterSkin>();
        menu->_skinContainer = container;
        return menu;
    }
    static void AddSkin(CharacterSkinContainer* c, engine::GameObject* parent, ShopItem* item, bool bare) {
        auto* skin = engine::GameObject::Create(bare ? std::string("Head") : item->name);
        skin->transform()->SetParent(parent->transform(), false);
        if (!bare) skin->SetActive(false);
        c->Skins.push_back(SkinObject{item, item->GetID(), skin});
    }
    SkinController* MakeController(int wins, MenuCharacterSkin* menu = nullptr) {
        auto* go = engine::GameObject::Create("Skins");
        go->SetActive(false);
        auto* wc = go->AddComponent<WinCounter>();
        wc->SetWinsCount(wins);
        auto* sc = go->AddComponent<SkinController>();
        sc->_lootDB = &db_;
        sc->_menuCharacterSkin = menu;
        go->SetActive(true);
        sc->_winCounter = wc;
        return sc;
    }
    SkinCatalogue catalogue_;
    LootDB db_;
};

int RarityOf(const LootDB& db, int id, bool head) {
    for (const auto& [rarity, items] : head ? db.HeadByRarness : db.BodyByRarness)
        for (ShopItem* i : items)
            if (i->GetID() == id) return rarity;
    return -1;  // a default item
}

TEST_F(SkinShowcaseTest, RandomSkinsByWins) {
    Saves::Save::Shop::Loaded.emplace();
    struct Case {
        int wins;
        double rolledShare;  // expected share of heads that are not the default
        bool rareSeen;
    } cases[] = {{0, 0.06, false}, {400, 0.91, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wins);
        SkinController* sc = MakeController(c.wins);
        std::map<int, int> byRarity;
        const int n = 4000;
        for (int i = 0; i < n; ++i) {
            CharacterSkinID s = sc->GetRandomSkin();
            ASSERT_NE(s.HeadSkin, nullptr);  // 0 passed through the old-id table: the default
            ASSERT_NE(s.BodySkin, nullptr);
            ++byRarity[RarityOf(db_, s.HeadSkinID, true)];
        }
        double rolled = 1.0 - static_cast<double>(byRarity[-1]) / n;
        EXPECT_NEAR(rolled, c.rolledShare, 0.03);
        EXPECT_EQ(byRarity.count(1) > 0, c.rareSeen);  // never Rare at 0 wins
    }
}

TEST_F(SkinShowcaseTest, RequestsRaiseEventsAndOnlyChangesReachTheShowcase) {
    Saves::Save::Shop::Loaded.emplace();
    MenuCharacterSkin* menu = MakeShowcase();
    SkinController* sc = MakeController(0, menu);
    std::vector<int> bodyRequests;
    sc->OnBodySkinChangedAction.Add([&](CharacterSkinID current, int id) {
        EXPECT_EQ(current.BodySkinID, bodyRequests.empty() ? 1 : 3);
        bodyRequests.push_back(id);
    });
    sc->OnBodySkinChanged(3);
    engine::GameObject* shown = menu->GetCurrentBody();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), "BodyArmor");
    sc->OnBodySkinChanged(3);
    EXPECT_EQ(bodyRequests, (std::vector<int>{3, 3}));
    EXPECT_EQ(menu->GetCurrentBody(), shown);
    // Head skins go over the bare head, which stays.
    sc->OnHeadSkinChanged(20);
    sc->OnHeadSkinChanged(21);
    EXPECT_EQ(menu->GetCurrentHead()->name(), "HeadCrown");
    EXPECT_FALSE(menu->_skinContainer->FindSkinOfId(20)->activeSelf());
    EXPECT_TRUE(menu->_skinContainer->FindSkinOfId(17)->activeSelf());
}

// Saved or cloud ids the showcase cannot show become the defaults at start-up.
TEST_F(SkinShowcaseTest, StartWithUnknownSavedIdsShowsTheDefaults) {
    Saves::Save::Shop::Loaded.emplace();
    Saves::Save::Shop::Loaded->CharacterSkinID.BodySkinID = 4242;
    Saves::Save::Shop::Loaded->CharacterSkinID.HeadSkinID = 3;  // a body id as head
    Saves::Save::Shop::Loaded->CharacterSkinID.PaintID = 9;
    MenuCharacterSkin* menu = MakeShowcase();
    SkinController* sc = MakeController(0, menu);
    EXPECT_TRUE(logs().Contains("Body: 4242"));
    EXPECT_EQ(sc->PlayerCurrentSkin.BodySkinID, 1);
    EXPECT_EQ(sc->PlayerCurrentSkin.HeadSkinID, 17);
    EXPECT_EQ(sc->PlayerCurrentSkin.PaintID, 9);
    EXPECT_EQ(logs().Count("No body skin of id 4242"), 1);
    menu->SetBodySkin(5555);  // asked directly, the showcase falls back as well
    EXPECT_EQ(menu->GetCurrentBody()->name(), "BodyDefault");
    // A known saved pair is shown as saved.
    Saves::Save::Shop::Loaded->CharacterSkinID.BodySkinID = 5;
    Saves::Save::Shop::Loaded->CharacterSkinID.HeadSkinID = 23;
    MenuCharacterSkin* menu2 = MakeShowcase("Showcase2");
    MakeController(0, menu2);
    EXPECT_EQ(menu2->GetCurrentBody()->name(), "BodyDiver");
    EXPECT_EQ(menu2->GetCurrentHead()->name(), "HeadJellyfish");
}

TEST_F(SkinShowcaseTest, ShopPreviewMirrorsEveryRequest) {
    Saves::Save::Shop::Loaded.emplace();
    MenuCharacterSkin* menu = MakeShowcase();
    MenuCharacterSkin* preview = MakeShowcase("Preview");
    SkinController* sc = MakeController(0, menu);
    auto* mirror = sc->gameObject()->AddComponent<ShopPreviewCharacterSkinController>();
    mirror->_menuCharacterSkin = preview;
    mirror->SetEnabled(false);
    mirror->SetEnabled(true);
    sc->OnBodySkinChanged(6);
    EXPECT_EQ(preview->GetCurrentBody()->name(), "BodyRaincoat");
    preview->SetBodySkin(2);
    sc->OnBodySkinChanged(6);  // no change for the player, shown again on the preview
    EXPECT_EQ(preview->GetCurrentBody()->name(), "BodyRaincoat");
    mirror->SetEnabled(false);
    sc->OnBodySkinChanged(2);
    EXPECT_EQ(preview->GetCurrentBody()->name(), "BodyRaincoat");
}

TEST_F(SkinShowcaseTest, DraggedModelTurnsAndEasesBack) {
    auto* go = engine::GameObject::Create("Model");
    auto* rot = go->AddComponent<MenuCharacterRotator>();
    rot->OnStartRotate();
    rot->OnRotate(-150 / 1.5f);  // 150 pixels to the right
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 260, 1e-3);
    StepFrames(5);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 260, 1e-3);
    rot->OnStopRotate();
    StepFrame();
    // A tenth of a second's worth (10 x frame time) of the way back to the rest rotation.
    EXPECT_NEAR(engine::Quaternion::Angle(go->transform()->localRotation(), engine::Quaternion::identity),
                100.0f * (1 - 10.0f / 60), 2.0f);  // nlerp, not angle-linear
    StepFrames(120);
    EXPECT_TRUE(go->transform()->localRotation() == engine::Quaternion::identity);
}

// A roll that lands on an id of the wrong kind is left unresolved with a warning, never a throw;
// the character's skin change then shows the default for it.
TEST_F(SkinShowcaseTest, ARolledIdOfTheWrongKindDoesNotThrow) {
    Saves::Save::Shop::Loaded.emplace();
    ShopItem* body = catalogue_.Bodies()[2].get();
    for (int rarity : {0, 1, 2}) db_.HeadByRarness[rarity] = {body};
    SkinController* sc = MakeController(400);
    int unresolved = 0;
    for (int i = 0; i < 50; ++i) {
        CharacterSkinID s;
        EXPECT_NO_THROW(s = sc->GetRandomSkin());
        if (s.HeadSkinID == body->GetID()) ++unresolved;
    }
    EXPECT_GT(unresolved, 30);
    EXPECT_TRUE(logs().Contains("Rolled skin left unresolved"));
}

}  // namespace
