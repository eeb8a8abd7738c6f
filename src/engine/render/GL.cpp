/*
 * Clears the active render texture's colour when asked; the depth arguments change nothing here.
 */
#include "engine/render/GL.h"

#include "engine/render/RenderTexture.h"

namespace engine {

void GL::Clear(bool, bool clearColor, const Color& backgroundColor, float) {
    if (RenderTexture::active != nullptr && clearColor) RenderTexture::active->Clear(backgroundColor);
}

}  // namespace engine
