#pragma once
#include <string>

#include "economy/CharacterSkinID.h"

#include "engine/scene/Behaviour.h"

namespace Tolvern::Online {

// What the server gets to know of the local player.
struct PlayerInfo {
    std::string Name;
    int WeaponId = 0;
    CharacterSkinID Skin;
};

// A server connection that may take the player's info.
class IPlayerInfoSender {
public:
    virtual ~IPlayerInfoSender() = default;
    virtual bool CanSendPlayerInfo() = 0;
    virtual void SendPlayerInfo(const PlayerInfo& info) = 0;
};

// Tells the server who the local player is once a match starts online.
class SendPlayerInfo : public engine::Behaviour {
public:
    // --- scene values: the server connection; none while no online transport exists.
    IPlayerInfoSender* _connection = nullptr;

    // Logs the request always; sends only over a connection able to take it.
    void Send_PlayerInfo();
};

}  // namespace Tolvern::Online
