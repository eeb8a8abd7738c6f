#include "engine/events/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

struct Recorder {
    std::string log;
    void OnA(int v) { log += "a" + std::to_string(v); }
    void OnB(int v) { log += "b" + std::to_string(v); }
};

struct DerivedRecorder : Recorder {
    int extra = 0;
};

std::string gFreeLog;
void FreeHandler(int v) {
    gFreeLog += "f" + std::to_string(v);
}

TEST(EventTest, OrderDuplicatesAndRemoveLastMatch) {
    Recorder r;
    Event<int> e;
    e.Add(&r, &Recorder::OnA);
    e.Add(&r, &Recorder::OnB);
    e.Add(&r, &Recorder::OnA);
    e.Raise(1);
    EXPECT_EQ(r.log, "a1b1a1");
    EXPECT_TRUE(e.Remove(&r, &Recorder::OnA));  // the later one goes
    r.log.clear();
    e.Raise(2);
    EXPECT_EQ(r.log, "a2b2");

    // Same method on another object is a different handler.
    Recorder other;
    EXPECT_FALSE(e.Remove(&other, &Recorder::OnA));
    EXPECT_EQ(e.Count(), 2);

    // A method inherited from a base class is named through the derived object.
    DerivedRecorder d;
    e.Add(&d, &DerivedRecorder::OnA);
    EXPECT_TRUE(e.Remove(&d, &Recorder::OnA));
    EXPECT_EQ(e.Count(), 2);
}

TEST(EventTest, TokensFreeFunctionsClearAndSet) {
    Event<int> e;
    std::string log;
    EventToken t1 = e.Add([&](int v) { log += "x"; });
    e.Add([&](int v) { log += "y"; });
    gFreeLog.clear();
    e.Add(&FreeHandler);
    e.Add(FreeHandler);
    e.Raise(3);
    EXPECT_EQ(log, "xy");
    EXPECT_EQ(gFreeLog, "f3f3");
    EXPECT_TRUE(e.Remove(t1));
    EXPECT_FALSE(e.Remove(t1));
    EXPECT_TRUE(e.Remove(&FreeHandler));
    EXPECT_EQ(e.Count(), 2);

    e.Set([&](int v) { log += "s"; });  // assigned, not added
    log.clear();
    e.Raise(0);
    EXPECT_EQ(log, "s");
    e.Clear();
    EXPECT_FALSE(e.HasListeners());
    EXPECT_NO_THROW(e.Raise(0));
}

TEST(EventTest, ChangesDuringRaiseApplyFromTheNextRaise) {
    Event<> e;
    std::string log;
    EventToken second = 0;
    e.Add([&] {
        log += "1";
        e.Remove(second);
        e.Add([&] { log += "3"; });
    });
    second = e.Add([&] { log += "2"; });
    e.Raise();
    EXPECT_EQ(log, "12");  // the snapshot still had the removed handler, not the new one
    log.clear();
    e.Raise();
    EXPECT_EQ(log, "13");  // 2 is gone; the 3 added during this raise waits for the next
}

// The per-shot pattern: a follower that unsubscribes itself (and a neighbour) while the event
// it follows is being raised; a raise nested in the handler already sees those changes.
TEST(EventTest, SelfRemovalAndNestedRaiseDuringARaise) {
    struct Follower {
        Event<int>* e = nullptr;
        std::string log;
        int depth = 0;
        void Died(int v) {
            log += "d" + std::to_string(v);
            e->Remove(this, &Follower::Died);
            e->Remove(this, &Follower::Other);
            e->Add(this, &Follower::Late);
            if (depth++ == 0) e->Raise(v + 1);  // a later raise: Died and Other gone, Late in
        }
        void Other(int v) { log += "o" + std::to_string(v); }
        void Late(int v) { log += "l" + std::to_string(v); }
    } f;
    Event<int> e;
    f.e = &e;
    e.Add(&f, &Follower::Died);
    e.Add(&f, &Follower::Other);
    e.Raise(1);
    EXPECT_EQ(f.log, "d1l2o1");  // the outer walk still calls Other, removed during it
    EXPECT_EQ(e.Count(), 1);
    f.log.clear();
    e.Raise(5);
    EXPECT_EQ(f.log, "l5");
    // Clear during a raise: the walk finishes, the next raise finds nothing.
    e.Add([&](int) { e.Clear(); });
    e.Add([&](int) { f.log += "x"; });
    f.log.clear();
    e.Raise(0);
    EXPECT_EQ(f.log, "l0x");
    EXPECT_EQ(e.Count(), 0);
    e.Raise(0);
    EXPECT_EQ(f.log, "l0x");
}

TEST(EventTest, ExceptionStopsTheRestAndReachesTheRaiser) {
    Event<int> e;
    std::string log;
    e.Add([&](int) { log += "a"; });
    e.Add([&](int) { throw std::runtime_error("boom"); });
    e.Add([&](int) { log += "c"; });
    EXPECT_THROW(e.Raise(1), std::runtime_error);
    EXPECT_EQ(log, "a");
}

TEST(EventTest, ConcurrentAddRemoveKeepsEveryHandlerAccountedFor) {
    Event<> e;
    std::atomic<int> calls{0};
    auto worker = [&] {
        for (int i = 0; i < 500; ++i) {
            EventToken t = e.Add([&] { calls++; });
            e.Raise();
            e.Remove(t);
        }
    };
    std::thread a(worker), b(worker);
    a.join();
    b.join();
    EXPECT_EQ(e.Count(), 0);
    EXPECT_GE(calls.load(), 1000);
}

// Subscribers that die without removing themselves: static per-type events outlive scenes.
struct IListener {
    virtual ~IListener() = default;
    virtual void Heard(int v) = 0;
};
struct Listener : Behaviour, IListener {
    std::string* log = nullptr;
    std::string tag;
    void Heard(int v) override { *log += tag + std::to_string(v); }
    void Plain(int v) { *log += tag + "p" + std::to_string(v); }
};
static Event<int> gOutlivesScenes;

class EventSubscribers : public testing::EngineTest {};

// Bound through the object's handle: a destroyed component's handlers are skipped (no access
// to freed memory, which ASan would report) and dropped by the next Add; the living run on.
TEST_F(EventSubscribers, DestroyedEngineObjectsAreSkipped) {
    std::string log;
    auto make = [&](const char* tag) {
        auto* l = GameObject::Create(tag)->AddComponent<Listener>();
        l->log = &log;
        l->tag = tag;
        return l;
    };
    Listener* dead = make("d");
    Listener* alive = make("a");
    Listener* viaInterface = make("i");
    gOutlivesScenes.Add(dead, &Listener::Plain);
    gOutlivesScenes.Add(static_cast<IListener*>(dead), &IListener::Heard);
    gOutlivesScenes.Add(alive, &Listener::Plain);
    gOutlivesScenes.Add(static_cast<IListener*>(viaInterface), &IListener::Heard);
    gOutlivesScenes.Raise(1);
    EXPECT_EQ(log, "dp1d1ap1i1");

    Object::Destroy(dead->gameObject());
    gOutlivesScenes.Raise(2);  // destroy waits for the end of the frame: still called
    EXPECT_EQ(log, "dp1d1ap1i1dp2d2ap2i2");
    StepFrame();  // freed now
    Object::DestroyImmediate(viaInterface->gameObject());
    log.clear();
    gOutlivesScenes.Raise(3);
    EXPECT_EQ(log, "ap3");
    EXPECT_EQ(gOutlivesScenes.Count(), 4);
    gOutlivesScenes.Add([](int) {});
    EXPECT_EQ(gOutlivesScenes.Count(), 2);  // the dead bindings went with the next Add
    EXPECT_TRUE(gOutlivesScenes.Remove(alive, &Listener::Plain));
    gOutlivesScenes.Clear();
}

}  // namespace
}  // namespace engine
