/*
 * Turns deaths into feed rows taken from two pools and kept in a ring, oldest first. A row that
 * reports itself hidden is popped and returned to its pool, the others slide up, and the end of
 * that slide hides the next front row. A row added to an empty, resting feed starts this chain.
 */
#include "ui/KillInfoField.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/ICauseOfDeath.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Tolvern {

void KillInfoField::Awake() {
    _charactersKillInfo.GenerateItems(
        [this](KillInfo* row) {
            if (!row) return;
            row->Init([this](KillInfo* r) { OnRowHidden(_charactersKillInfo, r); });
            row->gameObject()->SetActive(false);
        },
        transform());
    _turretsKillInfo.GenerateItems(
        [this](KillInfo* row) {
            if (!row) return;
            row->Init([this](KillInfo* r) { OnRowHidden(_turretsKillInfo, r); });
            row->gameObject()->SetActive(false);
        },
        transform());
}

void KillInfoField::AddCharacterKill(Character* killer, ICharacter* victim) {
    if (!_isAddingEnable || _isAddingPaused) return;
    Add(_charactersKillInfo, killer, victim);
}

void KillInfoField::AddTurretKill(ICharacter* dead) {
    if (!_isAddingEnable) return;
    Add(_turretsKillInfo, nullptr, dead);
}

void KillInfoField::Add(TavrinPool<KillInfo>& pool, Character* killer, ICharacter* victim) {
    KillInfo* row = pool.RequestItem();
    // With no row to be had from the pool, the death is left out of the feed.
    if (!row) return;
    _currentKillInfo = row;
    row->gameObject()->SetActive(true);
    row->Show(killer, victim);
    float height = -kRowHeight * static_cast<float>(_count);
    if (_isSliding) height += kRowHeight * _moveTime;
    row->SetHeight(height);
    // Rows behind others, or added during a slide, are hidden later by Step once they are in
    // front.
    if (_count == 0 && !_isSliding) row->Hide();
    Push(row);
}

void KillInfoField::OnRowHidden(TavrinPool<KillInfo>& pool, KillInfo* row) {
    // The front is popped without comparing it to the row, so Hide may be called on Row(0) only.
    if (_count > 0) PopFront();
    pool.ReturnItem(row);
    row->gameObject()->SetActive(false);
    if (_count > 0) StartSlide();
}

void KillInfoField::StartSlide() {
    _moveTime = 0;
    _isSliding = true;
}

void KillInfoField::Update() { Step(engine::Time::deltaTime()); }

void KillInfoField::Step(float delta) {
    if (!_isSliding) return;
    _moveTime = std::min(_moveTime + delta * _moveSpeed, 1.0f);
    // Halfway through a slide rows 0 and 1 stand at -9 and -27; at the end they reach 0 and -18.
    for (size_t k = 0; k < _count; ++k)
        Row(k)->SetHeight(-(kRowHeight * (1 - _moveTime) + kRowHeight * static_cast<float>(k)));
    if (_moveTime < 1) return;
    _isSliding = false;
    // While adding is paused the last row stays up; ResumeAdding starts a new slide, whose end
    // hides it.
    if (_count > 0 && !(_count == 1 && _isAddingPaused)) Row(0)->Hide();
}

void KillInfoField::ResumeAdding() {
    _isAddingPaused = false;
    if (_count > 0) StartSlide();
}

void KillInfoField::Push(KillInfo* row) {
    if (_count == _infos.size()) {
        std::vector<KillInfo*> grown;
        grown.reserve(_infos.size() * 2 + 8);
        // Copied in feed order from index 0, because wrapped positions would not hold under the
        // new size.
        for (size_t k = 0; k < _count; ++k) grown.push_back(Row(k));
        grown.resize(grown.capacity(), nullptr);
        _infos = std::move(grown);
        _head = 0;
    }
    // With head 6, 3 rows and size 8, the new row wraps to index 1.
    _infos[(_head + _count) % _infos.size()] = row;
    ++_count;
}

void KillInfoField::PopFront() {
    _head = (_head + 1) % _infos.size();
    --_count;
}

void KillInfoField::DisableInfo() {
    _isAddingEnable = false;
    _isSliding = false;
    _moveTime = 0;
    _isAddingPaused = false;
    for (size_t k = 0; k < _count; ++k) {
        KillInfo* row = Row(k);
        row->gameObject()->SetActive(false);
        // Each row goes back to the pool it came from.
        (dynamic_cast<TurretKillInfo*>(row) ? _turretsKillInfo : _charactersKillInfo).ReturnItem(row);
    }
    _count = 0;
    _head = 0;
}

void KillInfoField::UIShowKill(ICharacter* victim) {
    auto* cause = dynamic_cast<ICauseOfDeath*>(victim);
    if (!cause) return;
    ITargetable* killer = cause->Killer();
    if (!killer) {
        AddTurretKill(victim);
        return;
    }
    if (auto* character = dynamic_cast<Character*>(killer)) {
        // Counted before the feed's own checks, so a kill counts even while the feed is off or
        // paused.
        character->IncreaseKillAmount();
        AddCharacterKill(character, victim);
    }
}

}  // namespace Tolvern

