/*
 * Implements the placeholder sniper aims so that reading a beam point too early fails loudly
 * instead of passing a zero vector on as a real position.
 */
#include "weapons/EmptyAims.h"

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"

namespace Tolvern::Weapon {

engine::Vector3 EmptySniperRifleAim::StartPosition() { throw engine::NotImplementedException(); }
engine::Vector3 EmptySniperRifleAim::EndPosition() { throw engine::NotImplementedException(); }
// Only warns, so the caller carries on, but the transform is dropped: an aim bound later has to be
// given the barrel itself.
void EmptySniperRifleAim::SetBarrelTransform(engine::Transform*) { engine::Debug::LogWarning("EmptySniperRifleAim"); }

engine::Vector3 EmptyAutomaticSniperRifleAim::StartPosition() { throw engine::NotImplementedException(); }
engine::Vector3 EmptyAutomaticSniperRifleAim::EndPosition() { throw engine::NotImplementedException(); }
engine::Vector3 EmptyAutomaticSniperRifleAim::Direction() { throw engine::NotImplementedException(); }
void EmptyAutomaticSniperRifleAim::SetBarrelTransform(engine::Transform*) {
    engine::Debug::LogWarning("EmptySniperRifleAim");
}

}  // namespace Tolvern::Weapon
