/*
 * Copies the reference renderer's bones onto the other skinned renderers found under this
 * transform on waking; without a reference nothing changes.
 */
#include "characters/BonesAttacher.h"

#include <vector>

#include "core/CustomExtentions.h"
#include "engine/render/MeshRenderer.h"

namespace Tolvern {

void BonesAttacher::Awake() {
    if (!_bones) return;
    std::vector<engine::SkinnedMeshRenderer*> found;
    CustomExtentions::FindComponents(transform(), found, true);
    for (engine::SkinnedMeshRenderer* r : found)
        if (r != _bones) r->bones = _bones->bones;
}

}  // namespace Tolvern
