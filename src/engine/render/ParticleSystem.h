#pragma once
// Particle systems as kept state: nothing is simulated or drawn, but the settings, the play
// state and the emitted count are kept for the game and its tests to read back.
//
// Play starts the playback clock; it advances by scaled frame time in the render phase. A
// looping system plays until Stop; one that does not loop stops by itself once duration +
// startLifetime of scaled time have passed since Play. Emit(n) only counts. A system with
// playOnAwake (the default) plays each time it is enabled; disabling it, or deactivating its
// object, stops and clears it.
//
// The renderer of a system is the ParticleSystemRenderer on the same object (a renderer of kind
// Particle), which carries the material.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer() : Renderer(RendererKind::Particle) {}
};

class ParticleSystem : public Behaviour {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startLifetime = 5.0f;
        Color startColor = Color::white;
        bool playOnAwake = true;
    };
    struct ShapeModule {
        float arc = 360.0f;
        Vector3 rotation{0, 0, 0};
        float radius = 1.0f;
        float radiusThickness = 1.0f;
    };
    struct EmissionModule {
        float rateOverTime = 10.0f;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule main;
    ShapeModule shape;
    EmissionModule emission;

    void Play();
    void Stop();
    // Forgets the particles emitted so far (the count goes back to 0).
    void Clear();
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    // Seconds of scaled time since the last Play.
    float time() const { return time_; }
    // Particles emitted through Emit since the last Clear.
    int emittedCount() const { return emitted_; }
    int playCount() const { return plays_; }

    // The renderer beside it, if any.
    ParticleSystemRenderer* renderer() const;

    // The render phase's step of every system (the frame loop calls it; tests may too).
    static void AdvanceAll(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Advance(float deltaTime);

    bool playing_ = false;
    float time_ = 0;
    int emitted_ = 0;
    int plays_ = 0;
};

}  // namespace engine
