#pragma once
// The kill feed: rows of recent kills that slide up and fade, 18 units apart. A character row
// shows the killer and the victim, a turret row the victim only. While paused (the player
// waits to respawn) character rows are dropped; turret rows still come.
#include <cstddef>
#include <vector>

#include "core/Pools/TavrinPool.h"
#include "engine/scene/Behaviour.h"
#include "ui/hud/KillInfo.h"

namespace Tolvern {

class Character;
class ICharacter;

class KillInfoField : public engine::Behaviour {
public:
    static constexpr float kRowHeight = KillInfo::kRowHeight;

    // --- scene values: the two row pools (template and count) under this object
    TavrinPool<KillInfo> _charactersKillInfo;
    TavrinPool<KillInfo> _turretsKillInfo;
    float _moveSpeed = 4;

    void EnableInfo() { _isAddingEnable = true; }
    // Switches the feed off and clears it.
    void DisableInfo();
    void PauseAdding() { _isAddingPaused = true; }
    void ResumeAdding();
    void AddCharacterKill(Character* killer, ICharacter* victim);
    void AddTurretKill(ICharacter* dead);
    // The scene's death event: a character's kill counts for the killer and gets a row, a
    // death with no killer a turret row.
    void UIShowKill(ICharacter* victim);

    bool IsEnabled() const { return _isAddingEnable; }
    bool IsPaused() const { return _isAddingPaused; }
    // Rows on screen, oldest first.
    size_t RowCount() const { return _count; }
    KillInfo* Row(size_t k) const { return _infos[(_head + k) % _infos.size()]; }
    bool IsSliding() const { return _isSliding; }
    void Step(float delta);

protected:
    void Awake() override;
    void Update() override;

private:
    void Add(TavrinPool<KillInfo>& pool, Character* killer, ICharacter* victim);
    void OnRowHidden(TavrinPool<KillInfo>& pool, KillInfo* row);
    void StartSlide();
    // A ring of the rows on screen: it grows only when full, so a warm feed allocates nothing.
    void Push(KillInfo* row);
    void PopFront();
    std::vector<KillInfo*> _infos;
    size_t _head = 0;
    size_t _count = 0;
    KillInfo* _currentKillInfo = nullptr;
    float _moveTime = 0;
    bool _isSliding = false;
    bool _isAddingPaused = false;
    bool _isAddingEnable = false;
};

}  // namespace Tolvern
