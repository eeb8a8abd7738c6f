/*
 * Builders return a container with one case set, and SnapshotBytes packs a list of them, in order,
 * into the bytes that SnapshotDispatch parses. Hubs puts both hub components on one game object,
 * connects them and records events as short texts. A test sends containers through `proto`, may
 * add listeners to `events`, and compares `seen` with the texts it expects.
 */
#pragma once
// Test helpers shared by the online transport tests: server messages built in a few words and
// a scene with the event hubs.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "online/messages/ServerMessages.h"
#include "online/transport/EventHub.h"
#include "online/transport/ProtoEventHub.h"

namespace Tolvern::Online::testing {

// Team and position are fixed, so tests tell spawns apart by id alone.
inline ServerMessages::ServerMessageContainer Spawn(std::uint32_t id) {
    ServerMessages::ServerMessageContainer c;
    auto s = c.MutablePlayerSpawn();
    s.SetPlayerId(id);
    s.SetTeamId(1);
    s.SetPosition({1, 2, 3});
    return c;
}
// The x is recorded as a whole number: Position(1, 5) shows up in `seen` as "position 1 5".
inline ServerMessages::ServerMessageContainer Position(std::uint32_t id, float x) {
    ServerMessages::ServerMessageContainer c;
    auto p = c.MutablePlayerPosition();
    p.SetPlayerId(id);
    p.SetPosition({x, 0, 0});
    return c;
}
inline ServerMessages::ServerMessageContainer HelloFor(std::uint32_t id) {
    ServerMessages::ServerMessageContainer c;
    c.MutableHello().SetPlayerId(id);
    return c;
}
inline std::string SnapshotBytes(const std::vector<ServerMessages::ServerMessageContainer>& containers) {
    ServerMessages::Snapshot s;
    for (const auto& c : containers) s.Messages().Add(c);
    return s.ToByteArray();
}

// An EventHub and its ProtoEventHub on one object; `seen` records what the hub raised, in order.
struct Hubs {
    EventHub* events = nullptr;
    ProtoEventHub* proto = nullptr;
    std::vector<std::string> seen;

    Hubs() {
        auto* go = engine::GameObject::Create("hubs");
        events = go->AddComponent<EventHub>();
        proto = go->AddComponent<ProtoEventHub>();
        // Without this link HandleMessage finds its handler but raises nothing.
        proto->_eventHub = events;
        // The listeners capture `this`, so a Hubs must stay where it was built; a copy's events
        // would still be recorded in the first object's `seen`.
        events->OnHello.AddListener([this](const Interfaces::IPlayerWelcome& w) {
            seen.push_back("hello " + std::to_string(w.FullPlayerId()));
        });
        events->OnPlayerSpawn.AddListener([this](const Interfaces::IPlayerSpawn& s) {
            seen.push_back("spawn " + std::to_string(s.PlayerId()));
        });
        events->OnPlayerPosition.AddListener([this](const Interfaces::IPlayerPosition& p) {
            seen.push_back("position " + std::to_string(p.PlayerId()) + " " + std::to_string(static_cast<int>(p.Position().x)));
        });
        events->OnPaintCircle.AddListener([this](const Interfaces::IPaintCircle& p) {
            seen.push_back("circle " + std::to_string(p.TeamId()));
        });
    }
};

}  // namespace Tolvern::Online::testing
