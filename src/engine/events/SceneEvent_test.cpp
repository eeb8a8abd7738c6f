/*
 * Exercises the two kinds of subscription on one event: persistent bindings, each guarded by a
 * liveness check, and runtime listeners. Handlers append letters to a string, so one comparison
 * shows which of them ran and in what order.
 */
#include "engine/events/SceneEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

struct Target {
    std::string log;
    void On(int v) { log += "t" + std::to_string(v); }
};

TEST(SceneEventTest, BindingsRunBeforeListenersAndDeadTargetsAreSkipped) {
    SceneEvent<int> e;
    std::string log;
    bool firstAlive = true;
    auto owner = std::make_shared<int>(0);
    std::weak_ptr<int> weak = owner;
    e.AddListener([&](int v) { log += "L" + std::to_string(v); });
    e.AddPersistent([&] { return firstAlive; }, [&](int v) { log += "P" + std::to_string(v); });
    e.AddPersistent(weak, [&](int v) { log += "W" + std::to_string(v); });
    // The std::function type is spelled out because A can't be deduced from a lambda. "K" is
    // stored as a std::string and passed instead of the event's int.
    e.AddPersistent([] { return true; }, std::function<void(std::string)>([&](std::string s) { log += s; }),
                    "K");
    e.Invoke(1);
    EXPECT_EQ(log, "P1W1KL1");
    firstAlive = false;
    owner.reset();
    log.clear();
    e.Invoke(2);
    EXPECT_EQ(log, "KL2");
    // Dead bindings are skipped at each Invoke but stay in the list, so the count is still 3.
    EXPECT_EQ(e.GetPersistentEventCount(), 3);
}

TEST(SceneEventTest, RemoveListenerTakesEveryMatchAndRemoveAllKeepsBindings) {
    SceneEvent<int> e;
    Target t;
    std::string log;
    e.AddPersistent([] { return true; }, [&](int) { log += "P"; });
    e.AddListener(&t, &Target::On);
    EventToken tok = e.AddListener([&](int) { log += "L"; });
    e.AddListener(&t, &Target::On);
    // One call drops both On subscriptions, on either side of the lambda, which has no pair to
    // match and stays.
    e.RemoveListener(&t, &Target::On);
    e.Invoke(5);
    EXPECT_EQ(t.log, "");
    EXPECT_EQ(log, "PL");
    e.RemoveListener(tok);
    EXPECT_EQ(e.ListenerCount(), 0);
    e.AddListener([&](int) { log += "X"; });
    e.RemoveAllListeners();
    log.clear();
    e.Invoke(0);
    EXPECT_EQ(log, "P");
}

TEST(SceneEventTest, ListenersAddedDuringInvokeWaitAndExceptionsPropagate) {
    SceneEvent<> e;
    std::string log;
    e.AddListener([&] {
        log += "a";
        // Adding builds a new list, while the Invoke under way keeps walking the old one, so "b"
        // would first run at the next Invoke.
        e.AddListener([&] { log += "b"; });
    });
    e.Invoke();
    EXPECT_EQ(log, "a");
    e.AddPersistent([] { return true; }, [] { throw std::runtime_error("x"); });
    log.clear();
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    EXPECT_EQ(log, "");  // bindings go first, so no listener ran
}

}  // namespace
}  // namespace engine
