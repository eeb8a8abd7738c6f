#include "engine/scene/ApplicationEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

std::vector<std::string> heard;

class Listener : public Behaviour {
public:
    void OnApplicationPause(bool p) override {
        heard.push_back(gameObject()->name() + (p ? ".pause" : ".resume"));
    }
    void OnApplicationFocus(bool f) override {
        heard.push_back(gameObject()->name() + (f ? ".focus" : ".blur"));
    }
    void OnApplicationQuit() override { heard.push_back(gameObject()->name() + ".quit"); }
    void OnDestroy() override { heard.push_back(gameObject()->name() + ".destroy"); }
};

class AppEvents : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        heard.clear();
    }
};

TEST_F(AppEvents, BackgroundForegroundAndQuitOrder) {
    GameObject::Create("a")->AddComponent<Listener>();
    auto* off = GameObject::Create("off");
    off->AddComponent<Listener>();
    off->SetActive(false);
    StepFrames(2);
    EXPECT_TRUE(heard.empty());  // nothing is sent at start-up
    ApplicationEvents::GoToBackground();
    ApplicationEvents::ReturnToForeground();
    EXPECT_EQ(heard, (std::vector<std::string>{"a.blur", "a.pause", "a.resume", "a.focus"}));
    heard.clear();
    ApplicationEvents::Quit();
    EXPECT_EQ(heard, (std::vector<std::string>{"a.quit", "a.destroy", "off.destroy"}));
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

}  // namespace
