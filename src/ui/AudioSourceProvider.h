#pragma once
// Moved beside the rest of the sound bank.
#include "ui/sound/AudioSourceProvider.h"
