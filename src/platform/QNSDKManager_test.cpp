#include "platform/QNSDKManager.h"

#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "support/EngineTest.h"

namespace {

class QNSDKManagerTest : public engine::testing::EngineTest {};

// Callers reach the shell through its instance; once the shell is gone the instance reads null.
TEST_F(QNSDKManagerTest, InstanceFollowsTheShellsLife) {
    auto* shell = engine::GameObject::Create("Shell")->AddComponent<Tolvern::QNSDKManager>();
    EXPECT_TRUE(Tolvern::QNSDKManager::instance == shell);
    engine::Object::Destroy(shell->gameObject());
    StepFrame();
    EXPECT_TRUE(Tolvern::QNSDKManager::instance == nullptr);
}

}  // namespace
