/*
 * Offers a random locked weapon for a rewarded advertisement. CheckCanTry collects the candidates,
 * GetRandomId draws one and shows its picture, and OnTry plays the advertisement and hands the
 * weapon over. CheckCanTry must run before GetRandomId, which draws from the list it leaves.
 */
#include "ui/hud/TryoutPanel.h"

#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "economy/GunSO.h"
#include "economy/LootDB.h"
#include "economy/MultiplyLootSO.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "platform/QNSDKManager.h"

namespace Tolvern {

void TryoutPanel::Awake() {
    // The button handlers hold a handle instead of this, so a click after the panel is gone does
    // nothing.
    engine::Handle<TryoutPanel> self(this);
    if (BtnTry) BtnTry->onClick.AddPersistent(self, std::function<void()>([self] {
                                                   if (TryoutPanel* p = self.Get()) p->OnTry();
                                               }));
    if (BtnClose) BtnClose->onClick.AddPersistent(self, std::function<void()>([self] {
                                                       if (TryoutPanel* p = self.Get()) p->OnClose();
                                                   }));
}

bool TryoutPanel::CheckCanTry() {
    _weaponSprites.clear();
    _listIds = {};
    if (LootDbs)
        for (LootSO* loot : LootDbs->LootsSO) {
            // A null entry fails the cast and is skipped before IsOpen is called on it.
            if (!dynamic_cast<MultiplyLootSO*>(loot) || loot->IsOpen()) continue;
            auto* gun = dynamic_cast<GunSO*>(loot->Loot());
            if (!gun || gun->WeaponType() == WeaponType::Roller) continue;
            const int type = static_cast<int>(gun->WeaponType());
            _listIds.push_back(type);
            // Two loots of the same type are listed twice, which doubles that type's chance, while
            // the later picture replaces the earlier.
            _weaponSprites[type] = gun->ItemImage.get();
        }
    return !_listIds.empty();
}

void TryoutPanel::GetRandomId() {
    if (_listIds.empty()) {
        _gunId = -1;
        OnClose();
        return;
    }
    _gunId = _listIds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_listIds.size())))];
    _shownSprite = _weaponSprites[_gunId];
    if (ImgWeapon) ImgWeapon->sprite = _shownSprite;
}

void TryoutPanel::OnTry() {
    if (_gunId == -1) {
        engine::Debug::Log("暂无试用武器");
        OnClose();
        return;
    }
    QNSDKManager* shell = QNSDKManager::instance.Get();
    if (!shell) return;
    engine::Handle<TryoutPanel> self(this);
    // The choice is copied because _gunId may change before the reward arrives.
    const int gun = _gunId;
    shell->ShowReward(
        kPlacement,
        [self, gun] {
            Player* player = InputInit::Player.Get();
            if (!player) return;
            player->SwitchWeapon(static_cast<WeaponType>(gun));
            // The weapon is given even if the panel has been destroyed meanwhile. A cancelled
            // advertisement only logs, so the panel stays open.
            if (TryoutPanel* p = self.Get()) p->OnClose();
        },
        [] { engine::Debug::Log("激励视频取消"); });
}

void TryoutPanel::OnClose() {
    // Closing sets normal speed whatever the time scale was before.
    engine::Time::SetTimeScale(1);
    gameObject()->SetActive(false);
}

}  // namespace Tolvern
