/*
 * Sets up one game object that carries both hubs, with the proto hub pointed at the plain one.
 * Listeners go on the plain hub only, so an event reaches them once it is raised there. Most just
 * pull values out of the view into a shared sink, leaving bad memory reads to show themselves; the
 * hello listener also checks what it reads.
 */
#pragma once
// The event hubs of the online fuzz targets, with listeners that read every member of every
// view they are handed.
#include <cmath>
#include <cstdlib>

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Engine.h"
#include "online/transport/EventHub.h"
#include "online/transport/ProtoEventHub.h"

namespace online_fuzz {

using namespace Tolvern::Online;

// Volatile, so the compiler must keep each store and the reads that feed it; the value itself
// means nothing.
inline volatile float sink;

inline void Read(const engine::Vector3& v) { sink = v.x + v.y + v.z; }

struct Hubs {
    // Both pointers come from AddComponent and are not freed here.
    EventHub* events;
    ProtoEventHub* proto;
    Hubs() {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::logEnabled = false;
        engine::Engine::Initialize();
        auto* go = engine::GameObject::Create("hubs");
        events = go->AddComponent<EventHub>();
        proto = go->AddComponent<ProtoEventHub>();
        proto->_eventHub = events;
        events->OnHello.AddListener([](const Interfaces::IPlayerWelcome& w) {
            // The short id must equal the low byte of the full one: a full id of 258 (0x102) needs
            // a PlayerId of 2.
            if (w.PlayerId() != (w.FullPlayerId() & 0xFF) || w.MapName() != "LevelOld") std::abort();
        });
        events->OnPlayerSpawn.AddListener([](const Interfaces::IPlayerSpawn& s) {
            Read(s.Position());
            sink = s.Angle() + s.Health() + static_cast<float>(s.TeamId() + s.PlayerId());
            // A spawn may carry no player info, hence the null test.
            if (const auto* info = s.PlayerInfo()) sink = static_cast<float>(info->Nickname().size() + info->WeaponId());
        });
        events->OnPlayerPosition.AddListener([](const Interfaces::IPlayerPosition& p) {
            Read(p.Position());
            sink = p.Angle() + static_cast<float>(p.PlayerId());
        });
        events->OnPlayerDamage.AddListener([](const Interfaces::IPlayerDamage& d) { sink = d.Damage(); });
        events->OnPaintCircle.AddListener([](const Interfaces::IPaintCircle& c) { Read(c.Position()); });
        events->OnPaintLine.AddListener([](const Interfaces::IPaintLine& l) {
            Read(l.StartPos());
            Read(l.EndPos());
        });
        events->OnPlayerStateChanged.AddListener([](const Interfaces::IPlayerStateChanged& s) {
            sink = static_cast<float>(s.State());
        });
        events->OnProjectileSpawn.AddListener([](const Interfaces::IProjectileSpawn& p) {
            Read(p.Position());
            Read(p.Velocity());
        });
    }
};

}  // namespace online_fuzz
