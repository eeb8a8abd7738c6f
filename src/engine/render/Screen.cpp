/*
 * Sets the starting screen size to 1280 by 720 pixels.
 */
#include "engine/render/Screen.h"

namespace engine {

int Screen::width = 1280;
int Screen::height = 720;

}  // namespace engine
