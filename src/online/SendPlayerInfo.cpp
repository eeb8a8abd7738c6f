/*
 * Reads the player's name and skin from the saves at send time and passes them to the connection
 * if it is ready.
 */
#include "online/SendPlayerInfo.h"

#include "engine/log/Debug.h"
#include "saves/Save.h"

namespace Tolvern::Online {

void SendPlayerInfo::Send_PlayerInfo() {
    engine::Debug::Log("Send_PlayerInfo");
    if (_connection == nullptr || !_connection->CanSendPlayerInfo()) return;
    PlayerInfo info;
    info.Name = Saves::Save::Settings.Load().PlayerName;
    info.WeaponId = 0;
    info.Skin = Saves::Save::Shop::Skin.Load();
    _connection->SendPlayerInfo(info);
}

}  // namespace Tolvern::Online
