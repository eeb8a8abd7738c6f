// Coins and gems: spend, add, set, the labels that follow them and the short number text.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "economy/MultiplyLootSO.h"
#include "economy/wallets/CurrencyContainer.h"
#include "economy/wallets/MoneyField.h"
#include "economy/wallets/NumberParser.h"
#include "economy/wallets/WalletAnimation.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/tween/Tweens.h"
#include "saves/Save.h"
#include "support/EngineTest.h"
#include "ui/WaitCustom.h"

namespace Tolvern {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

TEST(NumberParserTest, ShortAndPositionTexts) {
    const std::vector<std::pair<int, std::string>> shortTexts = {
        {0, "0"},         {999, "999"},       {1000, "1K"},        {1234, "1.2K"},     {10000, "10K"},
        {10500, "10.5K"}, {12345, "12.3K"},   {99999, "99.9K"},    {100000, "100K"},   {123456, "123.4K"},
        {1000000, "1M"},  {1234567, "1.2M"},  {9999999, "9.9M"},   {12345678, "12.3M"}, {-100, "-.1K"},
        {-99, "-99"},     {-1234, "-1.2K"},
    };
    for (const auto& [n, text] : shortTexts) EXPECT_EQ(NumberParser::FromNumberToShortText(n), text) << n;
    const std::vector<std::pair<int, std::string>> places = {
        {1, "1ST"}, {2, "2ND"}, {3, "3RD"}, {4, "4TH"}, {11, "11ST"}, {12, "12ND"}, {20, "20TH"}};
    for (const auto& [n, text] : places) EXPECT_EQ(NumberParser::NumberToPositionText(n), text) << n;
}

class WalletTest : public engine::testing::EngineTest {
protected:
    // A coin wallet with one label, started.
    Wallet* MakeWallet(int stored) {
        Saves::Save::Shop::Money.Save(stored);
        GameObject* go = GameObject::Create("Wallet");
        GameObject* labelObject = GameObject::Create("Label");
        label = labelObject->AddComponent<MoneyField>();
        label->_text = labelObject->AddComponent<engine::Text>();
        auto* wallet = go->AddComponent<Wallet>();
        wallet->_menuMoneyFields.push_back(label);
        StepFrame();
        return wallet;
    }
    MoneyField* label = nullptr;
};

// Add saves before the labels change; a spend changes the labels before it saves; a refused
// spend does nothing at all; a set changes the labels only.
TEST_F(WalletTest, AddSpendAndSetOrderTheirSaveAndEvent) {
    Wallet* wallet = MakeWallet(29);
    EXPECT_EQ(wallet->MoneyAmount(), 29);
    EXPECT_EQ(label->_text->text(), "29");
    std::vector<std::string> seen;  // (stored, label) at each event
    wallet->OnChanged.Add([&] {
        seen.push_back(std::to_string(Saves::Save::Shop::Money.Load()) + "/" + label->_text->text());
    });

    EXPECT_FALSE(wallet->HasEnoughMoney(30));
    logs().Clear();
    wallet->GetMoney(30);
    EXPECT_EQ(wallet->MoneyAmount(), 29);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(logs().Contains("保存MoneySave"));

    wallet->AddMoney(600);  // the store has it when the event comes
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].substr(0, 3), "629");
    EXPECT_EQ(label->_text->text(), "629");

    wallet->GetMoney(29);  // the event comes before the store has it
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].substr(0, 3), "629");
    EXPECT_EQ(Saves::Save::Shop::Money.Load(), 600);

    wallet->SetMoneyAmount(5000);
    EXPECT_TRUE(logs().Contains("SetMoneyAmount   5000"));
    EXPECT_EQ(label->_text->text(), "5K");
    EXPECT_EQ(Saves::Save::Shop::Money.Load(), 600);

    wallet->AddMoney(-5100);  // an add never takes the balance below 0
    EXPECT_EQ(wallet->MoneyAmount(), 0);
    EXPECT_EQ(label->_text->text(), "0");
    EXPECT_EQ(Saves::Save::Shop::Money.Load(), 0);
}

// Stored balances are outside input: one no play can reach (negative, beyond nine digits,
// the int32 edge) loads as the nearest valid one with one warning, and an add near the top
// stops there with one warning instead of wrapping negative.
TEST_F(WalletTest, BalancesStayWithinTheirRangeOnLoadAndAdd) {
    struct Case {
        int stored;
        int add;
        int loaded;
        int after;
        int warnings;
    };
    const int top = CurrencyContainer::kMaxBalance;
    const std::vector<Case> cases = {
        {120, 600, 120, 720, 0},
        {-40, 600, 0, 600, 1},
        {2147483647, 0, top, top, 1},
        {2147483600, 600, top, top, 2},
        {top - 100, 600, top - 100, top, 1},
        {top, -top, top, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        logs().Clear();
        Saves::Save::Shop::Gems.Save(c.stored);
        auto* gems = GameObject::Create("Gems")->AddComponent<WalletGems>();
        StepFrame();
        EXPECT_EQ(gems->MoneyAmount(), c.loaded);
        if (c.add) gems->AddMoney(c.add);
        EXPECT_EQ(gems->MoneyAmount(), c.after);
        EXPECT_EQ(Saves::Save::Shop::Gems.Load(), c.add ? c.after : c.stored);
        EXPECT_EQ(logs().Count("is outside 0.."), c.warnings);
        engine::Object::DestroyImmediate(gems->gameObject());
    }
}

TEST_F(WalletTest, DisabledWalletKeepsCountingWhileItsLabelsWait) {
    Wallet* wallet = MakeWallet(10);
    wallet->SetEnabled(false);
    wallet->AddMoney(5);
    EXPECT_EQ(wallet->MoneyAmount(), 15);
    EXPECT_EQ(label->_text->text(), "10");
    wallet->SetEnabled(true);
    EXPECT_EQ(label->_text->text(), "10");
    wallet->AddMoney(1);
    EXPECT_EQ(label->_text->text(), "16");
}

// A balance stored in another type loads as 0 with a line, and nothing stored is changed.
TEST_F(WalletTest, CorruptStoredBalanceLoadsAsZeroWithALine) {
    PlayerPrefs::SetString("MoneySave", "lots");
    auto* wallet = GameObject::Create("Wallet")->AddComponent<Wallet>();
    StepFrame();
    EXPECT_EQ(wallet->MoneyAmount(), 0);
    EXPECT_TRUE(logs().Contains("MoneySave"));
    EXPECT_EQ(PlayerPrefs::GetString("MoneySave"), "lots");
}

// Once AddMoney has returned the coins are stored: a kill right after loses nothing.
TEST_F(WalletTest, AddedCoinsSurviveAKillRightAfterTheAdd) {
    Wallet* wallet = MakeWallet(100);
    PlayerPrefs::Close();  // never carry an open connection across fork
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFd[0]);
        wallet->AddMoney(600);
        char done = 1;
        if (write(pipeFd[1], &done, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(pipeFd[1]);
    char done = 0;
    ASSERT_EQ(read(pipeFd[0], &done, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFd[0]);
    EXPECT_EQ(Saves::Save::Shop::Money.Load(), 700);
}

// Labels line up by their widths and the gap; the first stays where it is.
TEST_F(WalletTest, MoneyLabelsLineUpSideBySide) {
    GameObject* panel = GameObject::Create("Panel");
    std::vector<MoneyField*> fields;
    for (float width : {100.0f, 60.0f, 40.0f}) {
        GameObject* go = GameObject::Create("Field");
        go->transform()->SetParent(panel->transform());
        auto* field = go->AddComponent<MoneyField>();
        field->_rectTransform = go->AddComponent<engine::RectTransform>();
        field->_rectTransform->sizeDelta = {width, 30};
        go->transform()->SetLocalPosition({5, 7, 3});
        fields.push_back(field);
    }
    auto* layout = panel->AddComponent<HorizontalMoneyViewLayout>();
    layout->_offset = 10;
    StepFrame();
    EXPECT_EQ(fields[0]->transform()->localPosition(), engine::Vector3(5, 7, 3));
    EXPECT_EQ(fields[1]->transform()->localPosition(), engine::Vector3(115, 7, 0));
    EXPECT_EQ(fields[2]->transform()->localPosition(), engine::Vector3(185, 7, 0));
    fields[0]->_rectTransform->sizeDelta = {200, 30};
    fields[0]->SetMoneyAmount(1);  // a text change lays them out again
    EXPECT_EQ(fields[2]->transform()->localPosition().x, 285);
}

TEST_F(WalletTest, MoneyPanelSlidesInOverAThirdOfASecond) {
    auto* go = GameObject::Create("Mover");
    auto* mover = go->AddComponent<MoneyFieldMover>();
    mover->_rectTransform = go->AddComponent<engine::RectTransform>();
    mover->Show();
    EXPECT_EQ(mover->_rectTransform->anchoredPosition, engine::Vector2(-300, -25));
    StepFrames(9);  // 0.15 s
    EXPECT_GT(mover->_rectTransform->anchoredPosition.x, -300);
    EXPECT_LT(mover->_rectTransform->anchoredPosition.x, 0);
    StepFrames(12);
    EXPECT_EQ(mover->_rectTransform->anchoredPosition, engine::Vector2(0, -25));
    EXPECT_FALSE(mover->_isMove);
}

TEST_F(WalletTest, CardCurrencyLabelsFollowTheLootWhileEnabled) {
    MultiplyLootSO tokens;
    tokens._playerHaveCards = 12;
    GameObject* go = GameObject::Create("Tokens");
    auto* field = go->AddComponent<MoneyField>();
    field->_text = go->AddComponent<engine::Text>();
    go->SetActive(false);
    auto* cartridge = go->AddComponent<WalletLootSOCartridge>();
    cartridge->_multiplyLootboxSO = &tokens;
    cartridge->_menuCartridgeFields.push_back(field);
    go->SetActive(true);
    EXPECT_EQ(field->_text->text(), "12");
    tokens._playerHaveCards = 1500;
    tokens.OnUpgrade.Raise();
    EXPECT_EQ(field->_text->text(), "1.5K");
    go->SetActive(false);
}

// Played again while running, the punch restarts from scale 1; it ends at scale 1.
TEST_F(WalletTest, CanNotAffordAnimationRestartsFromScaleOne) {
    GameObject::Create("Runner")->AddComponent<WaitCustom>();
    GameObject* panel = GameObject::Create("Panel");
    GameObject* amount = GameObject::Create("Amount");
    auto* text = amount->AddComponent<engine::Text>();
    engine::Event<> refused;
    auto* anim = panel->AddComponent<ClothWalletAnimation>();
    anim->_panelAnimate = panel;
    anim->_valuetext = text;
    anim->SetRewardComponent(&refused);
    StepFrame();
    anim->SetEnabled(false);
    anim->SetEnabled(true);  // subscribes the set event
    refused.Raise();
    StepFrames(10);
    EXPECT_NE(panel->transform()->localScale(), engine::Vector3(1, 1, 1));
    anim->PlayAnimation();
    EXPECT_EQ(panel->transform()->localScale(), engine::Vector3(1, 1, 1));
    StepFrames(60);
    EXPECT_EQ(panel->transform()->localScale(), engine::Vector3(1, 1, 1));
    EXPECT_FALSE(engine::tween::Tweens::IsTweening(panel->transform()));
}

}  // namespace
}  // namespace Tolvern
