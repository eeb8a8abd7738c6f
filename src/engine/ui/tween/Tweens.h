#pragma once
// The UI tween library: timed changes of a transform's scale or position, a rectangle's
// anchored position, a graphic's colour or alpha, a canvas group's alpha, punches, and delayed
// calls. One runner updates every tween in the frame's tween phase.
//
//   - Time: tweens run on scaled frame time unless SetUpdate(true) asks for unscaled time;
//     DelayedCall runs on unscaled time unless asked otherwise.
//   - A tween waits its delay, takes its start value from the target when it starts, then runs
//     its duration with its ease (OutQuad unless set). SetLoops(2, Yoyo) goes there and back
//     once; Restart loops start again from the start value; -1 loops for ever.
//   - Finishing sets the end value (the start value for a punch or an even yoyo), then
//     OnComplete, then OnKill. Kill skips OnComplete; Complete jumps to the end and calls it.
//   - A tween whose target was destroyed ends silently: no value set, no callback.
//   - Tweens started during the runner's update first move in the next frame.
//   - Storage: one list of slots, reused; once the list has grown to the number of tweens in
//     flight, starting and updating tweens allocate nothing (callbacks whose captures fit a
//     std::function's small buffer).
#include <cstdint>
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/tween/Ease.h"

namespace engine {
class Component;
class Transform;
class RectTransform;
class Graphic;
class CanvasGroup;
class Text;
}  // namespace engine

namespace engine::tween {

enum class LoopType { Restart, Yoyo };

// A reference to one tween; stays valid (and harmless) after the tween has ended.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool unscaledTime);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Ends it; with `complete`, as Complete does.
    void Kill(bool complete = false);
    // Jumps to the end value and finishes (OnComplete, OnKill).
    void Complete();
    bool IsActive() const;

    // Made by the runner: the slot and its generation.
    Tween(std::uint32_t index, std::uint32_t generation) : _index(index), _generation(generation) {}

private:
    friend class Tweens;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;  // 0: no tween
};

class Tweens {
public:
    static Tween DOScale(Transform* target, Vector3 end, float duration);
    static Tween DOScale(Transform* target, float end, float duration);
    static Tween DOLocalMoveX(Transform* target, float end, float duration);
    static Tween DOLocalMoveY(Transform* target, float end, float duration);
    static Tween DOAnchorPosX(RectTransform* target, float end, float duration);
    static Tween DOAnchorPosY(RectTransform* target, float end, float duration);
    static Tween DOFade(Graphic* target, float end, float duration);
    static Tween DOFade(Text* target, float end, float duration);
    static Tween DOFade(CanvasGroup* target, float end, float duration);
    static Tween DOColor(Graphic* target, Color end, float duration);
    // A damped oscillation of the scale by `punch` that ends where it started: vibrato ×
    // duration half-cycles, amplitude falling linearly to 0, the backward swings × elasticity.
    static Tween DOPunchScale(Transform* target, Vector3 punch, float duration, int vibrato = 10,
                              float elasticity = 1);
    // Calls `callback` after `seconds`, unscaled unless `ignoreTimeScale` is false.
    static Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = true);

    // Ends every tween of the target; returns how many. With `complete`, each completes.
    static int Kill(const Component* target, bool complete = false);
    static bool IsTweening(const Component* target);
    static int ActiveCount();
    // Grows the slot list ahead of use.
    static void Reserve(int count);

    // The runner (the frame's tween phase); tests may call it directly.
    static void Update();
    // Engine reset: every tween ends without callbacks.
    static void Clear();

private:
    friend class Tween;
    static void InstallHooks();
};

}  // namespace engine::tween
