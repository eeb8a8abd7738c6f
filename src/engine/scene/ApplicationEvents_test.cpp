/*
 * Records callbacks in one shared list as they arrive, then compares the whole list with the
 * expected sequence, so a missing, extra or misplaced call fails the test. Listener entries join
 * the object's name to a suffix, which shows who was called as well as when. The list is global
 * and outlives a test, so the fixture empties it during set-up.
 */
#include "engine/scene/ApplicationEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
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
    // The listener was added while the object was active, so its Awake has run; that is why it
    // still gets OnDestroy at quit although it hears no pause, focus or quit.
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

// Quitting disables every object before it destroys any: a disable handler of a later object
// still finds an earlier one (the game's mode starters reach the cameras' controller there).
class NeedsFirst : public Behaviour {
public:
    Handle<GameObject> first;
    // Get() returns null for a destroyed target instead of throwing, so a wrong order shows up as
    // "first gone" in the list.
    void OnDisable() override { heard.push_back(first.Get() ? "first alive" : "first gone"); }
};

TEST_F(AppEvents, QuitDisablesEveryObjectBeforeDestroyingAny) {
    GameObject* first = GameObject::Create("first");
    first->AddComponent<Listener>();
    GameObject::Create("second")->AddComponent<NeedsFirst>()->first = first;
    StepFrames(1);
    ApplicationEvents::Quit();
    // NeedsFirst overrides only OnDisable, so the second object adds a single entry, and its place
    // before "first.destroy" proves the order.
    EXPECT_EQ(heard, (std::vector<std::string>{"first.quit", "first alive", "first.destroy"}));
}

}  // namespace
