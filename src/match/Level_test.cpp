#include "match/Level.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "match/PlayerPoint.h"
#include "paint/PaintableObject.h"
#include "support/EngineTest.h"
#include "support/PaintSurface.h"

namespace {

using namespace Tolvern;

class LevelTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = engine::GameObject::Create("Level");
        level = root->AddComponent<Level>();
    }
    PaintableObject* AddPaintable(engine::Transform* parent) {
        engine::testing::PaintSurface surface(4.0f, 8);
        surface.go->transform()->SetParent(parent);
        return surface.go->AddComponent<PaintableObject>();
    }
    static bool HasTextures(PaintableObject* p) {
        return p->PaintableRenderer()->GetMaskTexture(1) != nullptr;
    }

    engine::GameObject* root = nullptr;
    Level* level = nullptr;
};

TEST_F(LevelTest, CreatedLevelBecomesCurrentAndIsForgottenWhenDestroyed) {
    EXPECT_EQ(Level::Current(), level);
    engine::Object::DestroyImmediate(root);
    EXPECT_EQ(Level::Current(), nullptr);
}

// Paintables and spawn points are found under the root once, also below an inactive parent,
// and every paintable is announced on activation.
TEST_F(LevelTest, ActivationCollectsOnceAnnouncesAndGivesTexturesOnePerFrame) {
    PaintableObject* a = AddPaintable(root->transform());
    auto* hidden = engine::GameObject::Create("Hidden");
    hidden->transform()->SetParent(root->transform());
    hidden->SetActive(false);
    PaintableObject* b = AddPaintable(hidden->transform());
    auto* spawn = engine::GameObject::Create("Spawn");
    spawn->transform()->SetParent(root->transform());
    spawn->AddComponent<PlayerPoint>();

    std::vector<PaintableObject*> announced;
    auto id = PaintableObject::OnAdded.Add([&](PaintableObject* p) { announced.push_back(p); });
    auto task = level->ActivateLevel();
    EXPECT_EQ(announced, (std::vector<PaintableObject*>{a, b}));
    EXPECT_EQ(level->SpawnPoints().size(), 1u);
    EXPECT_TRUE(HasTextures(a));
    EXPECT_FALSE(HasTextures(b));
    StepFrame();
    EXPECT_TRUE(HasTextures(b));
    EXPECT_FALSE(task.IsCompleted());
    StepFrame();
    EXPECT_TRUE(task.IsCompleted());

    level->Init();
    EXPECT_EQ(level->PaintableObjects().size(), 2u);

    int unloaded = 0;
    level->_onLevelUnload.AddListener([&] { ++unloaded; });
    auto down = level->DeactivateLevel();
    EXPECT_FALSE(HasTextures(a));
    EXPECT_TRUE(HasTextures(b));
    StepFrames(2);
    EXPECT_TRUE(down.IsCompleted());
    EXPECT_FALSE(HasTextures(b));
    EXPECT_EQ(unloaded, 1);
    PaintableObject::OnAdded.Remove(id);
}

TEST_F(LevelTest, EmptyLevelActivatesAndDeactivatesInTheCallingFrame) {
    EXPECT_TRUE(level->ActivateLevel().IsCompleted());
    EXPECT_TRUE(level->DeactivateLevel().IsCompleted());
}

TEST_F(LevelTest, BorderColourIsOneOfTheLevelsAndMissingColoursAreAnError) {
    EXPECT_THROW(level->BorderColor(), engine::IndexOutOfRangeException);
    level->_borderColor = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1)};
    std::set<float> reds;
    for (int i = 0; i < 64; ++i) {
        engine::Color c = level->BorderColor();
        EXPECT_TRUE(c == level->_borderColor[0] || c == level->_borderColor[1]);
        reds.insert(c.r);
    }
    EXPECT_EQ(reds.size(), 2u);
}

}  // namespace
