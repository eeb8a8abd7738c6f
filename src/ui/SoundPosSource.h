#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
}

namespace Tolvern {

class SoundHolder;

// A positional sound source of the sound bank's pool, on an object of its own so each one
// sounds where it is placed. The user that took it stops it once; StopSound gives it back to
// the pool, and a source already given back is not given back again (it could otherwise be
// handed to two users).
class SoundPosSource : public engine::Behaviour {
public:
    engine::AudioSource* Source = nullptr;

    void StopSound();
    bool InUse() const { return _inUse; }

private:
    friend class SoundHolder;
    SoundHolder* _pool = nullptr;
    bool _inUse = false;
};

}  // namespace Tolvern
