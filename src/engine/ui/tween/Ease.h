#pragma once
// Easing curves of the UI tweens (the Penner set). Each maps a run's progress 0..1 to its eased
// value; the Back curves take their overshoot (1.70158 by default), the others ignore it.
namespace engine::tween {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine::tween
