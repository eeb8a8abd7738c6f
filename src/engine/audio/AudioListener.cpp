/*
 * Gives the static master volume its one definition and starting value.
 */
#include "engine/audio/AudioListener.h"

namespace engine {

float AudioListener::volume = 1.0f;

}  // namespace engine
