#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class RectDimensionsTest : public testing::EngineTest {
protected:
    // A root canvas, a frame in it, and a panel that stretches over the frame's whole height.
    void SetUp() override {
        EngineTest::SetUp();
        canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<RectTransform>();
        canvasGo->AddComponent<Canvas>();
        auto* frameGo = GameObject::Create("Frame");
        frameGo->transform()->SetParent(canvasGo->transform(), false);
        frame = frameGo->AddComponent<RectTransform>();
        frame->sizeDelta = {600, 400};
        panelGo = GameObject::Create("Panel");
        panelGo->transform()->SetParent(frameGo->transform(), false);
        panel = panelGo->AddComponent<RectTransform>();
        panel->anchorMin = {0.5f, 0};
        panel->anchorMax = {0.5f, 1};
        panel->sizeDelta = {200, 0};
    }
    GameObject* canvasGo = nullptr;
    GameObject* panelGo = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* frame = nullptr;
};

TEST_F(RectDimensionsTest, ListenersHearSizeChangesOncePerFrameInOrderAndOnlyWhileActive) {
    std::vector<std::string> heard;
    panel->AddDimensionsChangeListener([&] { heard.push_back("a"); });
    int b = panel->AddDimensionsChangeListener([&] { heard.push_back("b"); });
    StepFrame();
    EXPECT_TRUE(heard.empty());  // subscribing is no change
    panel->anchoredPosition = {40, 40};
    StepFrame();
    EXPECT_TRUE(heard.empty());  // moving is no change of size

    panel->sizeDelta = {300, 0};
    panel->sizeDelta = {250, 0};  // two changes in one frame: heard once
    StepFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));

    // The parent's size counts too.
    heard.clear();
    panel->RemoveDimensionsChangeListener(b);
    frame->sizeDelta = {600, 500};
    StepFrame();
    EXPECT_EQ(heard, std::vector<std::string>{"a"});

    // Changed while inactive: heard in the first frame active again.
    heard.clear();
    panelGo->SetActive(false);
    panel->sizeDelta = {100, 0};
    StepFrames(2);
    EXPECT_TRUE(heard.empty());
    panelGo->SetActive(true);
    StepFrame();
    EXPECT_EQ(heard, std::vector<std::string>{"a"});

    // A destroyed rectangle is simply dropped.
    Object::Destroy(panelGo);
    StepFrames(2);
}

}  // namespace
}  // namespace engine
