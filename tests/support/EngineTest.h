#pragma once
// The shared fixture for tests that need the engine. Per test it gives:
//  - a fresh headless engine (scenes, objects, time, tasks, routines, delayed calls and the
//    main-thread queue all start empty; the calling thread is the main thread), torn down
//    again afterwards without running any callback;
//  - TOLVERN_DATA_DIR pointed at a new temporary folder, removed afterwards;
//  - a log capture (logs()) that keeps the console quiet;
//  - a leak check: a native array (engine/jobs) destroyed without Dispose fails the test;
//  - LoadScene(builder) to make a scene from a lambda, StepFrames(n, dt) to run frames with a
//    fixed dt (1/60 s unless told), SetTimeScale, and AddPhaseCallback for frame-loop hooks that
//    go away with the test.
//
//   class MyTest : public engine::testing::EngineTest {};
//   TEST_F(MyTest, Fires) {
//       auto* go = GameObject::Create("x");
//       auto* c = go->AddComponent<Thing>();
//       StepFrames(3);
//       EXPECT_TRUE(logs().Contains("fired"));
//   }
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/jobs/NativeArray.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "engine/tasks/MainThread.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        Engine::Reset();
        native::ResetLeakCount();
    }
    // A native array that no owner disposed fails the test that leaked it.
    void TearDown() override {
        for (int t : hooks_) FrameLoop::RemovePhaseCallback(t);
        Engine::Reset();
        EXPECT_EQ(native::LeakCount(), 0) << "native arrays were not disposed";
        native::ResetLeakCount();
    }

    // A frame-loop hook that is removed again when the test ends.
    void AddPhaseCallback(FramePhase phase, std::function<void()> fn) {
        hooks_.push_back(FrameLoop::AddPhaseCallback(phase, std::move(fn)));
    }

    // Registers `builder` under a name of its own and loads it in place of everything else.
    Scene LoadScene(std::function<void(Scene)> builder, std::string name = "") {
        if (name.empty()) name = "TestScene" + std::to_string(++sceneCounter_);
        SceneManager::RegisterScene(name, std::move(builder));
        return SceneManager::LoadScene(name);
    }

    void StepFrames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) FrameLoop::Step(dt);
    }
    void StepFrame(double dt = kFrame) { FrameLoop::Step(dt); }
    void SetTimeScale(float scale) { Time::SetTimeScale(scale); }

    // Steps frames of `dt` until every HTTP request has completed and its completion has run on
    // the main thread (or `limit` has passed), then one more frame.
    void SettleHttp(double dt = kFrame, std::chrono::seconds limit = std::chrono::seconds(5)) {
        auto until = std::chrono::steady_clock::now() + limit;
        while ((HttpClient::InFlight() > 0 || MainThread::PendingCount() > 0) &&
               std::chrono::steady_clock::now() < until) {
            StepFrame(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        StepFrame(dt);
    }

    LogCapture& logs() { return logs_; }
    const TempDataFolder& dataFolder() const { return data_; }

private:
    TempDataFolder data_;
    LogCapture logs_;
    std::vector<int> hooks_;
    static inline int sceneCounter_ = 0;
};

}  // namespace engine::testing
