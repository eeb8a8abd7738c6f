#include "online/SendPlayerInfo.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern::Online;

class RecordingConnection : public IPlayerInfoSender {
public:
    bool CanSendPlayerInfo() override { return ready; }
    void SendPlayerInfo(const PlayerInfo& info) override { sent.push_back(info); }
    bool ready = false;
    std::vector<PlayerInfo> sent;
};

class SendPlayerInfoTest : public engine::testing::EngineTest {};

// The request is logged every time; it goes out only over a connection able to take it, with
// weapon id 0.
TEST_F(SendPlayerInfoTest, SendsOnlyOverAReadyConnection) {
    auto* sender = engine::GameObject::Create("Online")->AddComponent<SendPlayerInfo>();
    sender->Send_PlayerInfo();  // no connection at all
    RecordingConnection connection;
    sender->_connection = &connection;
    sender->Send_PlayerInfo();
    EXPECT_TRUE(connection.sent.empty());
    connection.ready = true;
    sender->Send_PlayerInfo();
    ASSERT_EQ(connection.sent.size(), 1u);
    EXPECT_EQ(connection.sent[0].WeaponId, 0);
    EXPECT_EQ(logs().Count("Send_PlayerInfo"), 3);
}

}  // namespace
