/*
 * Stops the audio, then hands the source to its pool, or without one clears the in-use flag.
 */
#include "ui/SoundPosSource.h"

#include "engine/audio/AudioSource.h"
#include "ui/SoundHolder.h"

namespace Tolvern {

void SoundPosSource::StopSound() {
    if (Source) Source->Stop();
    if (_pool)
        _pool->ReturnPosSource(this);
    else
        _inUse = false;
}

}  // namespace Tolvern
