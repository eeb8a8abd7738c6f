/*
 * Passes joystick drag events to a shared list of weapon input handlers. The three drag methods
 * each give Walk a small call, which it runs over a snapshot, checking the live list before each
 * handler. The list holds plain pointers, so a handler has to be removed before it is destroyed.
 */
#include "weapons/WeaponInputSystem.h"

#include <algorithm>

#include "characters/TavrJoystick.h"
#include "weapons/IWeaponInputHandler.h"

namespace Tolvern::Weapon {

std::vector<IWeaponInputHandler*> WeaponInputSystem::_currentInputHandlers;
std::vector<IWeaponInputHandler*> WeaponInputSystem::_walkBuffer;
int WeaponInputSystem::_walkDepth = 0;

namespace {
bool Listed(const std::vector<IWeaponInputHandler*>& list, IWeaponInputHandler* h) {
    return std::find(list.begin(), list.end(), h) != list.end();
}
}  // namespace

void WeaponInputSystem::ResetStatics() {
    _currentInputHandlers.clear();
    _walkDepth = 0;
}

void WeaponInputSystem::AddHandler(IWeaponInputHandler* handler) {
    if (!Listed(_currentInputHandlers, handler)) _currentInputHandlers.push_back(handler);
}

void WeaponInputSystem::RemoveHandler(IWeaponInputHandler* handler) {
    auto it = std::find(_currentInputHandlers.begin(), _currentInputHandlers.end(), handler);
    if (it != _currentInputHandlers.end()) _currentInputHandlers.erase(it);
}

template <class Call>
void WeaponInputSystem::Walk(Call call) {
    if (_currentInputHandlers.empty()) return;
    // A drag raised from inside a drag call walks a copy of its own.
    std::vector<IWeaponInputHandler*> nested;
    // A nested walk refilling the shared buffer would change the list the outer loop is still
    // reading.
    std::vector<IWeaponInputHandler*>& copy = _walkDepth == 0 ? _walkBuffer : nested;
    copy.assign(_currentInputHandlers.begin(), _currentInputHandlers.end());
    ++_walkDepth;
    // The destructor lowers the depth even when a handler throws; otherwise later walks would
    // count as nested.
    struct Leave {
        ~Leave() { --_walkDepth; }
    } leave;
    for (std::size_t i = 0; i < copy.size(); ++i) {
        IWeaponInputHandler* h = copy[i];
        // Only addresses are compared, so a handler removed and destroyed earlier in this walk is
        // not dereferenced.
        if (!Listed(_currentInputHandlers, h)) continue;
        call(h);
    }
}

void WeaponInputSystem::OnStartDrag() {
    Walk([](IWeaponInputHandler* h) { h->OnStartDrag(); });
}

void WeaponInputSystem::OnDrag() {
    // Read once, so the handlers of one walk get the same offset; without a joystick it is a
    // default vector.
    const engine::Vector2 movement = _fightJoystick ? _fightJoystick->Movement : engine::Vector2();
    Walk([movement](IWeaponInputHandler* h) { h->OnDrag(movement); });
}

void WeaponInputSystem::OnStopDrag() {
    Walk([](IWeaponInputHandler* h) { h->OnStopDrag(); });
}

}  // namespace Tolvern::Weapon
