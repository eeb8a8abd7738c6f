#include "engine/jobs/Jobs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/jobs/NativeArray.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

struct Square : IJobParallelFor {
    NativeArray<float>* in;
    NativeArray<float>* out;
    void Execute(int i) { (*out)[i] = std::sin((*in)[i]) * (*in)[i]; }
};
struct RunningSum : IJob {
    NativeArray<float>* values;
    void Execute() {
        for (int i = 1; i < values->Length(); ++i) (*values)[i] += (*values)[i - 1];
    }
};
struct Lift : IJobParallelForTransform {
    NativeArray<float>* heights;
    void Execute(int i, TransformAccess t) {
        Vector3 p = t.position();
        t.SetPosition({p.x, p.y + (*heights)[i], p.z});
    }
};

class JobsTest : public testing::EngineTest {
protected:
    void TearDown() {
        JobSystem::SetWorkerCount(JobSystem::ConfiguredWorkerCount());
        EngineTest::TearDown();
    }

    struct Result {
        std::vector<float> sums;
        std::vector<Vector3> positions;
    };
    // A chain of a parallel job, a sequential pass over its output and a transform job, as the
    // stream gun runs them.
    Result RunChain(int workers, int n) {
        JobSystem::SetWorkerCount(workers);
        NativeArray<float> in(n, Allocator::Persistent), out(n, Allocator::Persistent);
        for (int i = 0; i < n; ++i) in[i] = 0.01f * static_cast<float>(i);
        TransformAccessArray transforms(10);
        std::vector<GameObject*> objects;
        for (int i = 0; i < n; ++i) {
            objects.push_back(GameObject::Create("u"));
            objects.back()->transform()->SetPosition({static_cast<float>(i), 1, 0});
            transforms.Add(objects.back()->transform());
        }
        JobHandle a = JobSystem::Schedule(Square{{}, &in, &out}, n, 64);
        JobHandle b = JobSystem::Schedule(RunningSum{{}, &out}, a);
        JobHandle c = JobSystem::Schedule(Lift{{}, &out}, transforms, b);
        EXPECT_EQ(objects[5]->transform()->position().y, 1.0f);  // staged until Complete
        EXPECT_THROW(transforms.Add(objects[0]->transform()), InvalidOperationException);
        c.Complete();
        EXPECT_TRUE(a.IsCompleted());
        EXPECT_EQ(JobSystem::PendingCount(), 0);
        Result r;
        for (int i = 0; i < n; ++i) {
            r.sums.push_back(out[i]);
            r.positions.push_back(objects[i]->transform()->position());
        }
        in.Dispose();
        out.Dispose();
        transforms.Dispose();
        for (GameObject* g : objects) Object::DestroyImmediate(g);
        return r;
    }
};

// A pool of workers and running everything at Complete give bit-identical results; each job
// sees its predecessor's output and transform writes land at Complete. 300 indices stay on the
// main thread even with workers; 3,000 go to the pool.
TEST_F(JobsTest, PoolAndRunAtCompleteGiveIdenticalResults) {
  for (int n : {300, 3000}) {
    SCOPED_TRACE(n);
    Result inline0 = RunChain(0, n);
    Result pool = RunChain(3, n);
    ASSERT_EQ(inline0.sums.size(), pool.sums.size());
    float expect = 0;
    for (size_t i = 0; i < pool.sums.size(); ++i) {
        float x = 0.01f * static_cast<float>(i);
        expect += std::sin(x) * x;
        EXPECT_EQ(pool.sums[i], inline0.sums[i]) << i;
        EXPECT_EQ(pool.positions[i], inline0.positions[i]) << i;
    }
    EXPECT_FLOAT_EQ(pool.sums.back(), expect);
    EXPECT_FLOAT_EQ(pool.positions[10].y, 1.0f + pool.sums[10]);
  }
}

// With workers, a job too small for the pool waits for Complete as it would with none, and one
// worth the pool finishes on the workers without it.
TEST_F(JobsTest, OnlyJobsWorthThePoolWakeIt) {
    JobSystem::SetWorkerCount(2);
    NativeArray<float> in(4096, Allocator::Persistent), out(4096, Allocator::Persistent);
    JobHandle small = JobSystem::Schedule(Square{{}, &in, &out}, 511, 64);
    JobHandle single = JobSystem::Schedule(Square{{}, &in, &out}, 4096, 4096);
    JobHandle big = JobSystem::Schedule(Square{{}, &in, &out}, 4096, 64);
    // A loaded machine may be slow to run the workers: wait up to five seconds.
    for (int i = 0; i < 5000 && !big.IsCompleted(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(big.IsCompleted());
    EXPECT_FALSE(small.IsCompleted());
    EXPECT_FALSE(single.IsCompleted());
    single.Complete();
    small.Complete();
    EXPECT_TRUE(small.IsCompleted());
    big.Complete();
    EXPECT_EQ(JobSystem::PendingCount(), 0);
    in.Dispose();
    out.Dispose();
}

// Empty jobs, handles completed twice, default handles and a transform destroyed while its job
// is pending are all harmless.
TEST_F(JobsTest, EdgeHandlesAndDestroyedTransforms) {
    for (int workers : {0, 2}) {
        JobSystem::SetWorkerCount(workers);
        NativeArray<float> h(2, Allocator::Persistent);
        h[0] = h[1] = 2;
        JobHandle empty = JobSystem::Schedule(Square{{}, &h, &h}, 0, 64);
        empty.Complete();
        empty.Complete();
        JobHandle{}.Complete();
        EXPECT_TRUE(JobHandle{}.IsCompleted());

        TransformAccessArray t(2);
        auto* keep = GameObject::Create("keep");
        auto* gone = GameObject::Create("gone");
        t.Add(gone->transform());
        t.Add(keep->transform());
        JobHandle lift = JobSystem::Schedule(Lift{{}, &h}, t);
        Object::DestroyImmediate(gone);
        lift.Complete();
        EXPECT_EQ(t[0], nullptr);
        EXPECT_FLOAT_EQ(keep->transform()->position().y, 2.0f);
        t.Clear();
        EXPECT_EQ(t.length(), 0);
        t.Dispose();
        h.Dispose();
    }
}

// Native arrays are zero-filled; temporaries of a size used before come back from the store;
// an array never disposed, or a temporary kept past its frame, is counted and logged as a leak.
TEST_F(JobsTest, LeaksAreCountedAndTemporariesRecycled) {
    int live = native::LiveCount();
    {
        NativeArray<int> a(8, Allocator::Temp);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(a[i], 0);
        a[3] = 7;
        int* first = a.data();
        a.Dispose();
        NativeArray<int> b(8, Allocator::Temp);
        EXPECT_EQ(b.data(), first);
        EXPECT_EQ(b[3], 0);
        b.Dispose();
    }
    EXPECT_EQ(native::LiveCount(), live);
    EXPECT_EQ(native::LeakCount(), 0);

    NativeArray<float> kept;
    { NativeArray<float> forgotten(4, Allocator::Persistent); }
    EXPECT_EQ(native::LeakCount(), 1);
    EXPECT_TRUE(logs().Contains("has not been disposed"));

    AddPhaseCallback(FramePhase::Canvas, [&] {
        if (Time::frameCount() == 1) kept = NativeArray<float>(4, Allocator::Temp);
    });
    StepFrame();
    EXPECT_EQ(native::LeakCount(), 1);  // alive at the end of the frame that made it is fine
    StepFrames(3);
    EXPECT_EQ(native::LeakCount(), 2);  // counted once, at the end of the next frame
    kept.Dispose();
    EXPECT_EQ(native::LiveCount(), live);
    native::ResetLeakCount();
}

}  // namespace
}  // namespace engine
