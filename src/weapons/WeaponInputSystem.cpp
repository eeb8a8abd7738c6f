#include "weapons/WeaponInputSystem.h"

#include <algorithm>

#include "weapons/IWeaponInputHandler.h"

namespace Tolvern::Weapon {

std::vector<IWeaponInputHandler*>& WeaponInputSystem::_currentInputHandlers() {
    static std::vector<IWeaponInputHandler*> handlers;
    return handlers;
}

void WeaponInputSystem::AddHandler(IWeaponInputHandler* handler) {
    auto& list = _currentInputHandlers();
    if (std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(handler);
}

void WeaponInputSystem::RemoveHandler(IWeaponInputHandler* handler) {
    auto& list = _currentInputHandlers();
    auto it = std::find(list.begin(), list.end(), handler);
    if (it != list.end()) list.erase(it);
}

void WeaponInputSystem::OnStartDrag() {
    // A copy: a handler may switch guns (remove and add) while being told.
    auto handlers = _currentInputHandlers();
    for (IWeaponInputHandler* h : handlers) h->OnStartDrag();
}

void WeaponInputSystem::OnStopDrag() {
    auto handlers = _currentInputHandlers();
    for (IWeaponInputHandler* h : handlers) h->OnStopDrag();
}

}  // namespace Tolvern::Weapon
