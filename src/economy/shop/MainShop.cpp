#include "economy/shop/MainShop.h"

#include <cmath>

#include "economy/LootContainer.h"
#include "economy/LootSO.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/heroway/RevardPanel.h"
#include "economy/shop/BuySystem.h"
#include "economy/shop/DailyRewards.h"
#include "economy/shop/RevardChecker.h"
#include "economy/shop/ShopEffects.h"
#include "economy/slots/RewardShowCounter.h"
#include "economy/wallets/CurrencyContainer.h"
#include "economy/wallets/WalletAnimation.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tasks/Coroutine.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "platform/Analitycs.h"
#include "platform/AppLovinManager.h"
#include "platform/QNSDKManager.h"
#include "saves/GameTime.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "ui/fly/CurrencyFly.h"
#include "ui/kit/Layouts.h"
#include "ui/kit/UIHideAnimation.h"
#include "ui/sound/SoundHolder.h"

namespace Tolvern {

using Saves::GameTime;
using Saves::PlayerPrefsExtension;

namespace {
// A box opening while another is shown is refused by the box container; the box cards refuse
// the tap first, so that nothing is paid (or claimed) for a box that does not open.
bool BoxShown(BoxContainer* boxes) {
    if (!boxes) boxes = BoxContainer::Instance;
    return boxes && boxes->IsBoxShown();
}
const engine::Color kWhite = engine::Color::white;
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
engine::Color Shade(bool active) { return active ? kWhite : kGrey; }
}  // namespace

// ---- labels

void FontWithOutline::SetText(const std::string& text) {
    if (NormalPart) NormalPart->SetText(text);
}

void FontWithOutline::SetBlockColor(bool block) {
    if (NormalPart) NormalPart->color = block ? kGrey : _defaultColor;
}

// ---- the window

void MainShop::Awake() {}

bool MainShop::IsOpen() const { return _canvas && _canvas->enabled(); }

void MainShop::SetCanvasEnabled(bool enabled) {
    if (_canvas) _canvas->SetEnabled(enabled);
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(enabled);
}

void MainShop::OnPanelOpen() {
    if (IsOpen()) return;
    SetCanvasEnabled(true);
    ContentSizeChange();
    if (_sounds) _sounds->PlayButtonSound();
    OnPanelOpenAction.Raise();
    Analitycs::OnShopOpened("main_menu");
    StartSlideIn();
    if (QNSDKManager* shell = QNSDKManager::instance.Get()) shell->ShowInterstitial("shop");
}

void MainShop::OnPanelClose() {
    SetCanvasEnabled(false);
    if (_sounds) _sounds->PlayButtonSound();
    OnPanelCloseAction.Raise();
    Analitycs::OnShopClosed("main_menu");
}

void MainShop::ContentSizeChange() {
    for (CustomLayoutGroup* group : _customLayoutGroups)
        if (group && group->gameObject()->activeSelf()) group->SetRectTransformContentSize();
    if (_customGridLayoutGroup) _customGridLayoutGroup->SetRectTransformContentSize();
}

void MainShop::BlockButtonsForLittleTime() {
    for (engine::Button* button : _shopButtonList)
        if (button) button->interactable = false;
    Invoke("Unblock", [this] { Unblock(); }, 1.0f);
}

void MainShop::Unblock() {
    for (engine::Button* button : _shopButtonList)
        if (button) button->interactable = true;
}

void MainShop::FocusOnGemPanel() {
    if (_scrollRectFocus) _scrollRectFocus->SetPaddingOnGems();
    if (GemsWalletAnimation::Instance) GemsWalletAnimation::Instance->OnNotEnoughtGems();
}

// The focus is the card before the first one that lies beyond the visible half of the
// reference width from the content's scroll; a first card that qualifies gives -1, which does
// not count, so the search goes on. No card qualifying starts from the first card.
int MainShop::SlideFocusIndex() const {
    const float scroll = _content ? std::fabs(_content->anchoredPosition.x) : 0.0f;
    for (int i = 0; i < static_cast<int>(_hideAnimation.size()); ++i) {
        UIHideAnimation* card = _hideAnimation[i];
        auto* rect = card ? card->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        engine::Transform* parent = rect->transform()->parent();
        auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
        const float x = std::fabs((parentRect ? parentRect->anchoredPosition.x : 0.0f) + rect->anchoredPosition.x);
        if (x - _referenceWidth / 2 >= scroll && i - 1 >= 0) return i - 1;
    }
    return 0;
}

std::vector<int> MainShop::SlideStepCards(int focus, int k, int count) {
    std::vector<int> cards;
    if (k == 0) {
        if (focus >= 0 && focus < count) cards.push_back(focus);
        return cards;
    }
    if (focus + k < count) cards.push_back(focus + k);
    if (focus - k >= 0) cards.push_back(focus - k);
    return cards;
}

void MainShop::StartSlideIn() {
    CancelInvoke("SlideStep");
    if (_hideAnimation.empty()) return;
    for (UIHideAnimation* card : _hideAnimation)
        if (card) card->SetDefaultPositionShow();
    _slideFocus = SlideFocusIndex();
    _slideStep = 0;
    SlideStep();
}

void MainShop::SlideStep() {
    const int count = static_cast<int>(_hideAnimation.size());
    std::vector<int> cards = SlideStepCards(_slideFocus, _slideStep, count);
    if (cards.empty() && _slideStep > 0) return;
    for (int i : cards)
        if (_hideAnimation[i]) _hideAnimation[i]->StartHide();
    ++_slideStep;
    if (_slideFocus + _slideStep < count || _slideFocus - _slideStep >= 0)
        Invoke("SlideStep", [this] { SlideStep(); }, SlideStepSeconds);
}

// ---- the card view

std::string ShopCardView::PriceLabel(float price) {
    const std::string number = PriceText(price);
    if (price == 10) return number + "皮肤券开启";
    if (price == 30 || price == 80 || price == 170 || price == 360 || price == 950 || price == 2000)
        return number + "钻石开启";
    if (price == 140) {
        const int free = PlayerPrefsExtension::GetInt(PlayerPrefsExtension::BoxKey, 0);
        if (free > 0) return "已拥有" + std::to_string(free) + "个";
        return number + "钻石开启";
    }
    return "激励获取";
}

void ShopCardView::Awake() { _savedItemColor = kWhite; }

void ShopCardView::Start() {
    if (_upperPanel && _cardColor.UpperSprite) _upperPanel->sprite = _cardColor.UpperSprite;
    if (_bottomPanel && _cardColor.BottomSprite) _bottomPanel->sprite = _cardColor.BottomSprite;
    if (_packgroundPanel && _cardColor.BackgroundSprite) _packgroundPanel->sprite = _cardColor.BackgroundSprite;
}

void ShopCardView::SetItem(LootSO* loot) {
    if (!loot) {
        _name.SetText(EmptyTitle);
        _shownSprite = nullptr;
        if (_item) _item->sprite = nullptr;
        return;
    }
    engine::Debug::Log("宝箱名字：" + loot->Name());
    const std::string lootName = loot->Name();
    if (lootName == "SKINBOX" || lootName == "CLOTH LOOTBOX")
        Name = "衣服宝箱";
    else if (lootName == "LARGE LOOTBOX")
        Name = "大型宝箱";
    _name.SetText(Name);
    _shownSprite = loot->InfoSprite();
}

void ShopCardView::SetPrice(BuySystem* buySystem, float price) {
    if (!buySystem) return;
    _savedBuySystem = buySystem;
    _savedPrice = price;
    RefreshPrice();
}

void ShopCardView::RefreshPrice() {
    if (!_savedBuySystem) return;
    _price.SetText(PriceLabel(_savedPrice));
    const bool interactable = _shopButton && _shopButton->interactable;
    engine::Debug::Log("这个是：" + _savedBuySystem->PriceName(_savedPrice, interactable ? 0 : 1));
}

bool ShopCardView::IsAvaliable() const { return _shopButton && _shopButton->interactable; }

void ShopCardView::SetIsAvaliable(bool isActive) {
    if (_shopButton) {
        _shopButton->interactable = isActive;
        if (auto* image = _shopButton->GetComponent<engine::Image>()) image->color = isActive ? _savedItemColor : kGrey;
    }
    if (_item) _item->color = Shade(isActive);
    if (_bottomPanel) _bottomPanel->color = Shade(isActive);
    if (_name.NormalPart) {
        _name.SetBlockColor(!isActive);
        if (_upperPanel) _upperPanel->color = Shade(isActive);
    }
    _price.SetBlockColor(!isActive);
    RefreshPrice();
    OnIsAvaliable.Raise(!isActive);
}

void ShopCardView::LoadingImageActive(bool isLoading) {
    if (_loadingImage) _loadingImage->SetActive(isLoading);
    _isLoadingActive = isLoading;
}

void LargeLootboxShopCardView::SetIsAvaliable(bool isActive) {
    if (_infoButton) {
        _infoButton->interactable = isActive;
        engine::Transform* t = _infoButton->transform();
        if (t->childCount() > 0)
            if (auto* image = t->GetChild(0)->GetComponent<engine::Image>()) image->color = Shade(isActive);
    }
    ShopCardView::SetIsAvaliable(isActive);
}

// ---- the daily countdown

std::string DailyTimerView::TimerText(int seconds) {
    if (seconds < 0) seconds = 0;
    return GameTime::IntToString(seconds / 3600) + ":" + GameTime::IntToString(seconds / 60 % 60) + ":" +
           GameTime::IntToString(seconds % 60);
}

void DailyTimerView::WriteText() {
    if (_timer) _timer->SetText(TimerText(_secondsToFinish));
}

void DailyTimerView::SetTimerPanelActivness(bool active) {
    if (_timer) _timer->gameObject()->SetActive(active);
    if (!active) {
        if (_subscribed) GameTime::OnTimerTick.Remove(this, &DailyTimerView::OnTick);
        _subscribed = false;
        return;
    }
    if (_buySystem) {
        if (std::optional<engine::DateTime> claim = _buySystem->ClaimTime()) _savedDateTime = *claim;
        _secondsToFinish = _buySystem->SecondsToNextClaim();
    }
    WriteText();
    if (!_subscribed) GameTime::OnTimerTick.Add(this, &DailyTimerView::OnTick);
    _subscribed = true;
}

// Counted from the server clock at every tick rather than by decrement, so the end is the
// moment the gate opens even after missed ticks.
void DailyTimerView::OnTick() {
    _secondsToFinish = _buySystem ? _buySystem->SecondsToNextClaim() : _secondsToFinish - 1;
    WriteText();
    if (_secondsToFinish <= 0) OnTimerFinish.Raise();
}

void DailyTimerView::OnDestroy() {
    if (_subscribed) GameTime::OnTimerTick.Remove(this, &DailyTimerView::OnTick);
    _subscribed = false;
}

// ---- cards

void RevardComponent::OnCreate() {
    if (!_buyComponent) _buyComponent = GetComponent<BuyComponent>();
    if (!_shopCardView) _shopCardView = GetComponent<ShopCardView>();
    engine::Transform* t = transform();
    if (_mainShop && t->childCount() > 0)
        if (auto* button = t->GetChild(0)->GetComponent<engine::Button>()) _mainShop->AddButton(button);
}

void RevardComponent::OnStart() {
    // A card without a loot keeps its configured title and picture.
    if (_shopCardView && _lootSOToUpgrade) _shopCardView->SetItem(_lootSOToUpgrade);
}

void RevardComponent::Tap() {
    const long long frame = engine::Time::frameCount();
    if (frame == _lastTapFrame) return;
    _lastTapFrame = frame;
    OnClick();
}

BuySystem* RevardComponent::Pay() const { return _buyComponent ? _buyComponent->GetBuySystem() : nullptr; }
float RevardComponent::Price() const { return _buyComponent ? _buyComponent->Price() : 0.0f; }
void RevardComponent::PlayTab() const {
    if (_sounds) _sounds->PlayTabSound();
}

SimpleShineAnimation* RevardComponent::FirstChildShine() const {
    engine::Transform* t = transform();
    return t->childCount() > 0 ? t->GetChild(0)->GetComponent<SimpleShineAnimation>() : nullptr;
}

void RevardComponent::PlayRewardAnimation(SimpleShineAnimation* shine, ParticlePool* pool, const engine::Sprite* item,
                                          engine::Transform* target) {
    if (shine) shine->ColorAnimationPlay();
    BezierFly* fly = pool && target ? pool->GetFromPool() : nullptr;
    if (!fly) return;
    engine::Handle<ParticlePool> ring(pool);
    fly->StartAnimation(gameObject(), target->gameObject(), item, [ring](engine::GameObject* go) {
        if (ParticlePool* p = ring.Get()) p->SetToPool(go);
    });
}

// coins for gems

void CoinRewardComponent::OnStart() {
    if (SimpleShineAnimation* shine = FirstChildShine()) _shineAnimation = shine;
    _revardName.SetText(std::to_string(_coinToGet));
}

bool CoinRewardComponent::IsCanUpgrade() const { return Pay() && Pay()->IsCanBuy(Price()); }

void CoinRewardComponent::OnClick() {
    if (!IsCanUpgrade()) {
        PlayTab();
        OnCanNotBuy.Raise();
        return;
    }
    engine::PlayerPrefsBatch purchase;  // the coins and the gems paid for them: one commit
    if (Wallet::Instance) Wallet::Instance->AddMoney(_coinToGet);
    Analitycs::OnMoneyBoughtForGems(static_cast<int>(Price()), _coinToGet);
    PlayRewardAnimation(_shineAnimation, _particlePool, _itemToGet.get(), _targetPoint);
    Pay()->Buy(Price());
}

// +5 gems

void GemsUpgrade::OnClick() {
    BuySystem* pay = Pay();
    if (!pay || !pay->IsCanBuy(Price())) return;
    if (_isUpgradeMethodCalledFromBuySystem) {
        if (_rewardShowCounter && !_rewardShowCounter->IsCanWatchReward()) {
            PlayTab();
            return;
        }
        engine::Handle<GemsUpgrade> self(this);
        pay->Buy([self](bool watched) {
            if (!watched) return;
            if (GemsUpgrade* card = self.Get())
                if (card->_rewardShowCounter) card->_rewardShowCounter->OnRewardWatched();
            if (WalletGems::Instance) WalletGems::Instance->AddMoney(Gems);
            if (GemsUpgrade* card = self.Get())
                if (auto* checker = card->GetComponent<RevardChecker>()) checker->PrepareADSStartCoroutine();
        });
        return;
    }
    if (WalletGems::Instance) WalletGems::Instance->AddMoney(Gems);
    pay->Buy(Price());
}

// 30 gems

void InAppGemsRevardComponent::OnCreate() {
    RevardComponent::OnCreate();
    if (SimpleShineAnimation* shine = FirstChildShine()) _shineAnimation = shine;
    if (_shopCardView) _shopCardView->OnIsAvaliable.Add(this, &InAppGemsRevardComponent::SetBlockColor);
    if (_mainShop) _mainShop->OnPanelOpenAction.Add(this, &InAppGemsRevardComponent::OnShopOpen);
}

void InAppGemsRevardComponent::OnDestroy() {
    if (_shopCardView) _shopCardView->OnIsAvaliable.Remove(this, &InAppGemsRevardComponent::SetBlockColor);
    if (_mainShop) _mainShop->OnPanelOpenAction.Remove(this, &InAppGemsRevardComponent::OnShopOpen);
}

void InAppGemsRevardComponent::OnShopOpen() {
    if (_shopCardView) _shopCardView->RefreshPrice();
    _revardName.SetText("30");
    _revardName.SetDefaultColor(_rewardTextColor);
}

void InAppGemsRevardComponent::SetBlockColor(bool block) {
    _revardName.SetDefaultColor(_rewardTextColor);
    _revardName.SetBlockColor(block);
}

void InAppGemsRevardComponent::Grant() {
    if (WalletGems::Instance) WalletGems::Instance->AddMoney(Gems);
    PlayRewardAnimation(_shineAnimation, _particlePool, _itemToGet.get(), _targetPoint);
}

void InAppGemsRevardComponent::OnClick() {
    if (!AppLovinManager::Ad || !AppLovinManager::Ad->IsADEnable) {
        Grant();
        return;
    }
    BuySystem* pay = Pay();
    if (!pay) return;
    engine::Handle<InAppGemsRevardComponent> self(this);
    pay->Buy([self](bool watched) {
        if (!self) return;
        if (watched) self->Grant();
        if (self->_blockField) self->_blockField->SetActive(false);
    });
}

// the daily gun box

void DailyLootboxRewardComponent::OnCreate() {
    if (!_dailyTimerView) _dailyTimerView = GetComponent<DailyTimerView>();
    if (_dailyTimerView) _dailyTimerView->OnTimerFinish.Add(this, &DailyLootboxRewardComponent::OnTimerFinish);
    if (_mainShop) {
        _mainShop->OnPanelOpenAction.Add(this, &DailyLootboxRewardComponent::OnShopOpen);
        _mainShop->OnPanelCloseAction.Add(this, &DailyLootboxRewardComponent::OnShopClose);
    }
    GameTime::OnInternetEnable.Add(this, &DailyLootboxRewardComponent::OnInternetEnabled);
    GameTime::OnInternetDisable.Add(this, &DailyLootboxRewardComponent::OnInternetDisabled);
    RevardComponent::OnCreate();
}

void DailyLootboxRewardComponent::OnDestroy() {
    if (_dailyTimerView) _dailyTimerView->OnTimerFinish.Remove(this, &DailyLootboxRewardComponent::OnTimerFinish);
    if (_mainShop) {
        _mainShop->OnPanelOpenAction.Remove(this, &DailyLootboxRewardComponent::OnShopOpen);
        _mainShop->OnPanelCloseAction.Remove(this, &DailyLootboxRewardComponent::OnShopClose);
    }
    GameTime::OnInternetEnable.Remove(this, &DailyLootboxRewardComponent::OnInternetEnabled);
    GameTime::OnInternetDisable.Remove(this, &DailyLootboxRewardComponent::OnInternetDisabled);
}

void DailyLootboxRewardComponent::OnStart() {
    if (GameTime::IsConnectedToInternet)
        OnInternetEnabled(GameTime::LastTime);
    else
        OnInternetDisabled();
    RevardComponent::OnStart();
}

bool DailyLootboxRewardComponent::IsCanUpgrade() const { return Pay() && Pay()->IsCanBuy(Price()); }

void DailyLootboxRewardComponent::OnInternetEnabled(std::string) {
    if (IsCanUpgrade())
        OnTimerFinish();
    else
        OnTryTimerStart();
    if (_shopCardView) _shopCardView->LoadingImageActive(false);
}

void DailyLootboxRewardComponent::OnInternetDisabled() {
    OnTimerFinish();
    if (_shopCardView) {
        _shopCardView->SetIsAvaliable(false);
        _shopCardView->LoadingImageActive(true);
    }
}

void DailyLootboxRewardComponent::OnShopOpen() {
    if (IsCanUpgrade())
        OnTimerFinish();
    else
        OnTryTimerStart();
    if (!GameTime::IsConnectedToInternet) OnInternetDisabled();
}

void DailyLootboxRewardComponent::OnShopClose() { OnTimerFinish(); }

void DailyLootboxRewardComponent::OnClick() {
    if (!IsCanUpgrade() || BoxShown(_boxContainer)) {
        PlayTab();
        return;
    }
    BoxContainer* boxes = _boxContainer ? _boxContainer : BoxContainer::Instance;
    if (!boxes || !boxes->CanOpenBox(0)) {
        PlayTab();
        return;
    }
    // The claim stamp and the box's contents: one commit.
    engine::PlayerPrefsBatch purchase;
    Pay()->Buy(Price());
    OnUpgradeAction.Raise();
    boxes->OpenBoxByIndex(0, false, false);
    Analitycs::LootBoxUnlocked("lootbox_open_daily_reward", "shop");
    OnTimerStart();
}

void DailyLootboxRewardComponent::OnTryTimerStart() {
    if (GameTime::IsConnectedToInternet && !_isTimerStart) {
        _isTimerStart = true;
        OnTimerStart();
    }
}

void DailyLootboxRewardComponent::OnTimerStart() {
    if (_shopCardView) _shopCardView->SetIsAvaliable(false);
    if (_dailyTimerView) _dailyTimerView->SetTimerPanelActivness(true);
}

void DailyLootboxRewardComponent::OnTimerFinish() {
    _isTimerStart = false;
    if (_shopCardView) _shopCardView->SetIsAvaliable(true);
    if (_dailyTimerView) _dailyTimerView->SetTimerPanelActivness(false);
}

void DailyLootboxRewardComponent::ClearDailyReward() { Saves::Save::Shop::LootboxDailyReward.ClearSaveData(); }

// the cloth box

void ClothLootboxRevardComponent::OnCreate() {
    RevardComponent::OnCreate();
    if (_mainShop) _mainShop->OnPanelOpenAction.Add(this, &ClothLootboxRevardComponent::CheckIsAnySkinClosed);
    CheckIsAnySkinClosed();
}

void ClothLootboxRevardComponent::OnDestroy() {
    if (_mainShop) _mainShop->OnPanelOpenAction.Remove(this, &ClothLootboxRevardComponent::CheckIsAnySkinClosed);
}

bool ClothLootboxRevardComponent::IsCanUpgrade() const {
    BoxContainer* boxes = _boxContainer ? _boxContainer : BoxContainer::Instance;
    LootContainer* loots = boxes ? boxes->GetLootContainer(LootboxID) : nullptr;
    return loots && loots->IsAnyClosed();
}

void ClothLootboxRevardComponent::CheckIsAnySkinClosed() {
    const bool any = IsCanUpgrade();
    if (_shopCardView) _shopCardView->SetIsAvaliable(any);
    if (_comingSoonInfo) _comingSoonInfo->SetActive(!any);
}

void ClothLootboxRevardComponent::OnClick() {
    BuySystem* pay = Pay();
    if (!pay || !pay->IsCanBuy(Price())) {
        OnCanNotBuy.Raise();
        PlayTab();
        return;
    }
    if (!IsCanUpgrade() || BoxShown(_boxContainer)) {
        PlayTab();
        return;
    }
    BoxContainer* boxes = _boxContainer ? _boxContainer : BoxContainer::Instance;
    engine::PlayerPrefsBatch purchase;  // the tokens and the box's contents: one commit
    if (!boxes || !boxes->OpenBoxByIndex(LootboxID, false, false)) {
        PlayTab();
        return;
    }
    Analitycs::LootBoxUnlocked("lootbox_cloth_open_in_main_menu", "main_menu");
    pay->Buy(Price());
    CheckIsAnySkinClosed();
}

// the large box

void YellowLootboxRevardComponent::OnCreate() {
    RevardComponent::OnCreate();
    if (!_view) _view = dynamic_cast<LargeLootboxShopCardView*>(_shopCardView);
    if (_watchAdPanel) _watchAdPanel->UpdateAction.Add(this, &YellowLootboxRevardComponent::UpdateView);
}

void YellowLootboxRevardComponent::OnDestroy() {
    if (_watchAdPanel) _watchAdPanel->UpdateAction.Remove(this, &YellowLootboxRevardComponent::UpdateView);
}

void YellowLootboxRevardComponent::OnEnable() {
    Invoke("UpdateView", [this] { UpdateView(); }, UpdateDelay);
}

void YellowLootboxRevardComponent::UpdateView() {
    if (_view) _view->SetIsAvaliable(true);
}

bool YellowLootboxRevardComponent::Grant() {
    BoxContainer* boxes = _boxContainer ? _boxContainer : BoxContainer::Instance;
    if (!boxes || !boxes->OpenBoxByIndex(2, false, false)) return false;
    if (_view) _view->SetIsAvaliable(true);
    Analitycs::LootBoxUnlocked("large_lootbox_open_buy_in_shop", "shop");
    return true;
}

void YellowLootboxRevardComponent::OnClick() {
    if (BoxShown(_boxContainer)) {
        PlayTab();
        return;
    }
    // Nothing is taken for a box that does not open; the free box or the gems and the box's
    // contents are one commit.
    BoxContainer* boxes = _boxContainer ? _boxContainer : BoxContainer::Instance;
    if (!boxes || !boxes->CanOpenBox(2)) {
        PlayTab();
        return;
    }
    engine::PlayerPrefsBatch purchase;
    const int free = PlayerPrefsExtension::GetInt(PlayerPrefsExtension::BoxKey, 0);
    if (free > 0) {
        PlayerPrefsExtension::SetInt(PlayerPrefsExtension::BoxKey, free - 1);
        Grant();
        return;
    }
    BuySystem* pay = Pay();
    if (pay && pay->IsCanBuy(Price())) {
        Grant();
        pay->Buy(Price());
        return;
    }
    if (_mainShop) _mainShop->FocusOnGemPanel();
    PlayTab();
}

// the random closed skin

void RandomSkinUpgrade::OnStart() { PickNext(); }

bool RandomSkinUpgrade::IsCanUpgrade() const { return _lootSOToUpgrade && !_lootSOToUpgrade->IsOpen(); }

// A rarity by the closed loots' weights, then a closed loot of it; when that rarity has none
// left, the next rarities up and then down are tried, so a closed skin is found while any is
// left.
void RandomSkinUpgrade::PickNext() {
    _lootSOToUpgrade = nullptr;
    if (_clothLootList && _clothLootList->IsAnyClosed()) {
        const int drawn = _clothLootList->GetLootRarenessByWeight();
        int index = -1;
        for (int r = drawn; index < 0 && r <= 3; ++r) index = _clothLootList->FindClosedLootIndexByRarness(r);
        for (int r = drawn - 1; index < 0 && r >= 0; --r) index = _clothLootList->FindClosedLootIndexByRarness(r);
        if (index >= 0) _lootSOToUpgrade = _clothLootList->GetLootByIndex(index);
    }
    if (_shopCardView) {
        _shopCardView->SetItem(_lootSOToUpgrade);
        _shopCardView->SetIsAvaliable(_lootSOToUpgrade != nullptr);
    }
}

void RandomSkinUpgrade::OnClick() {
    BuySystem* pay = Pay();
    if (!pay || !pay->IsCanBuy(Price()) || !IsCanUpgrade()) return;
    LootSO* loot = _lootSOToUpgrade;
    engine::PlayerPrefsBatch purchase;  // the skin and its price: one commit
    if (_revardPanel) _revardPanel->OpenRevardPanel(loot);
    loot->OpenLoot();
    PickNext();
    pay->Buy(Price());
}

}  // namespace Tolvern
