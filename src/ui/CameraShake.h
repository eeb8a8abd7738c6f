#pragma once
// Moved beside the rest of the match cameras.
#include "ui/cameras/CameraShake.h"
