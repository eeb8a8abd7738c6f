/*
 * Checks the timing, callbacks and end values of tweens by stepping frames of known length and
 * reading the tweened properties back. The fixture supplies one target transform and a shared list
 * of names that callbacks append to, so a test can compare both which callbacks ran and in what
 * order. The easing curves are plain functions of a 0 to 1 input and are checked without the
 * fixture.
 */
#include "engine/ui/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "support/EngineTest.h"

namespace engine::tween {
namespace {

class TweenTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        target = GameObject::Create("Target")->transform();
    }
    Transform* target = nullptr;
    std::vector<std::string> calls;
    // The name is copied into the callback because the parameter is gone by the time it runs. The
    // callback also holds this, so it must not run after the fixture is destroyed.
    std::function<void()> Record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(TweenTest, RunsItsDurationOnScaledTimeWithEaseDelayAndCallbacks) {
    Tweens::DOScale(target, 2.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart(Record("start"))
        .OnComplete(Record("complete"))
        .OnKill(Record("kill"));
    EXPECT_TRUE(Tweens::IsTweening(target));
    StepFrame(0.25);  // in the delay
    EXPECT_TRUE(calls.empty());
    StepFrame(0.25);  // starts at 0.5 s, from the scale it finds
    EXPECT_FLOAT_EQ(target->localScale().x, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    StepFrames(2, 0.25);  // half-way at 1 s
    EXPECT_FLOAT_EQ(target->localScale().x, 1.5f);
    SetTimeScale(0);  // frozen
    StepFrames(4, 0.25);
    EXPECT_FLOAT_EQ(target->localScale().x, 1.5f);
    SetTimeScale(1);
    // Half a second of the tween is left, so two of these frames finish it; the third shows that
    // the scale rests at 2 and no callback comes twice.
    StepFrames(3, 0.25);
    EXPECT_FLOAT_EQ(target->localScale().x, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete", "kill"}));
    EXPECT_FALSE(Tweens::IsTweening(target));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, UnscaledTweensAndDelayedCallsIgnoreTheTimeScale) {
    SetTimeScale(0);
    auto* rect = GameObject::Create("Rect")->AddComponent<RectTransform>();
    // SetUpdate(true) puts this tween on unscaled time. Delayed calls are on it already unless
    // their third argument is false.
    Tweens::DOAnchorPosX(rect, 100, 1).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::DelayedCall(0.5f, Record("unscaled"));
    Tweens::DelayedCall(0.5f, Record("scaled"), false);
    // Half a second passes with the scale at 0: the unscaled move is at 100 * 0.5 = 50, while the
    // scaled call has counted nothing and still needs its full 0.5 s below.
    StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 50);
    EXPECT_EQ(calls, std::vector<std::string>{"unscaled"});
    SetTimeScale(1);
    StepFrames(2, 0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(TweenTest, OneYoyoLoopGoesThereAndBackAndEndsAtTheStart) {
    auto* image = GameObject::Create("Image")->AddComponent<Image>();
    // The loop count is in single passes, so 2 means from 1 to 0 and back to 1, two seconds in
    // all.
    Tweens::DOFade(image, 0, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    StepFrames(2, 0.25);  // the far end, turning back
    EXPECT_FLOAT_EQ(image->color.a, 0);
    StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    StepFrames(3, 0.25);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_FALSE(Tweens::IsTweening(image));
}

TEST_F(TweenTest, KillSkipsCompletionCompleteRunsItAndAGoneTargetEndsSilently) {
    Tweens::DOLocalMoveX(target, 10, 1).OnComplete(Record("complete")).OnKill(Record("kill"));
    StepFrame(0.25);
    EXPECT_EQ(Tweens::Kill(target), 1);
    EXPECT_EQ(calls, std::vector<std::string>{"kill"});
    // Killing leaves the value where it was instead of jumping to 10.
    EXPECT_LT(target->localPosition().x, 10);

    calls.clear();
    Tween t = Tweens::DOLocalMoveY(target, 4, 1).OnComplete(Record("complete"));
    // Complete jumps to the end value at once, with no frame stepped, and runs the completion
    // callback.
    t.Complete();
    EXPECT_FLOAT_EQ(target->localPosition().y, 4);
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    EXPECT_FALSE(t.IsActive());
    t.Kill();  // a reference to an ended tween does nothing
    t.SetDelay(3);

    calls.clear();
    GameObject* doomed = GameObject::Create("Doomed");
    Tweens::DOScale(doomed->transform(), 3.0f, 1).OnComplete(Record("complete")).OnKill(Record("kill"));
    // Destroying the target drops the tween without either callback, whereas Kill still reports
    // the kill.
    Object::Destroy(doomed);
    StepFrames(2, 0.25);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, PunchOscillatesAndEndsWhereItStarted) {
    target->SetLocalScale({1, 1, 1});
    // The 0.5 s punch takes thirty frames of 1/60 s. Keeping both extremes shows that x swings to
    // either side of 1; z gets no punch and must still be 1.
    Tweens::DOPunchScale(target, {0.5f, 0.5f, 0}, 0.5f, 10, 1);
    float highest = 1, lowest = 1;
    for (int i = 0; i < 30; ++i) {
        StepFrame(1.0 / 60);
        highest = std::max(highest, target->localScale().x);
        lowest = std::min(lowest, target->localScale().x);
    }
    EXPECT_GT(highest, 1.2f);
    EXPECT_LT(lowest, 0.9f);
    StepFrames(2);
    EXPECT_FLOAT_EQ(target->localScale().x, 1);
    EXPECT_FLOAT_EQ(target->localScale().z, 1);
}

TEST_F(TweenTest, TweensStartedFromACallbackMoveFromTheNextFrameAndTheResetEndsAll) {
    Tweens::DelayedCall(0.25f, [this] {
        Tweens::DOLocalMoveX(target, 8, 0.5f).SetEase(Ease::Linear);
    });
    StepFrame(0.25);
    // The delayed call fired in this frame, but the tween it started has not moved yet. The next
    // 0.25 s is half of its 0.5 s, so x reaches 4.
    EXPECT_FLOAT_EQ(target->localPosition().x, 0);
    StepFrame(0.25);
    EXPECT_FLOAT_EQ(target->localPosition().x, 4);
    Tweens::DelayedCall(1, Record("never"));
    Tweens::Clear();
    StepFrames(8, 0.25);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Every shortcut writes its own property and ends on its end value.
TEST_F(TweenTest, EachShortcutReachesItsEndValue) {
    GameObject* go = GameObject::Create("Widget");
    auto* rect = go->AddComponent<RectTransform>();
    auto* image = go->AddComponent<Image>();
    auto* text = go->AddComponent<Text>();
    auto* group = go->AddComponent<CanvasGroup>();
    // The local moves on an object of its own: on a UI object they would move the same
    // anchored position as the anchor tweens.
    Transform* t = GameObject::Create("Mover")->transform();
    Tweens::DOScale(t, Vector3(2, 3, 4), 0.5f);
    Tweens::DOLocalMoveX(t, 5, 0.5f);
    Tweens::DOLocalMoveY(t, -6, 0.5f);
    Tweens::DOAnchorPosX(rect, 7, 0.5f);
    Tweens::DOAnchorPosY(rect, 8, 0.5f);
    Tweens::DOColor(image, Color(0.1f, 0.2f, 0.3f, 0.4f), 0.5f);
    Tweens::DOFade(text, 0.25f, 0.5f);
    Tweens::DOFade(group, 0.5f, 0.5f);
    StepFrames(3, 0.25);
    EXPECT_EQ(t->localScale(), Vector3(2, 3, 4));
    EXPECT_FLOAT_EQ(t->localPosition().x, 5);
    EXPECT_FLOAT_EQ(t->localPosition().y, -6);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 7);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 8);
    EXPECT_FLOAT_EQ(image->color.g, 0.2f);
    EXPECT_FLOAT_EQ(image->color.a, 0.4f);
    EXPECT_FLOAT_EQ(text->color.a, 0.25f);
    EXPECT_FLOAT_EQ(text->color.r, 1);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenEase, CurvesMeetTheirEnds) {
    // Ease values are walked as integers, so this covers the curves from 0 up to InOutBounce; one
    // numbered after it would go unchecked.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-5f) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-5f) << e;
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1);  // the overshoot
    // 1 - (1 - 0.5) * (1 - 0.5) = 0.75.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
}

}  // namespace
}  // namespace engine::tween
