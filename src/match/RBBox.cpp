#include "match/RBBox.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Tolvern {

void RBBox::BoxDestroyed() {
    if (_shineVFX) _shineVFX->SetActive(false);
    if (_fullBox) _fullBox->SetActive(false);
    if (_brokenBox) _brokenBox->SetActive(true);
    OnDestroed.Raise(this);
    OnLootboxDestroyed.Raise(this);
}

engine::Vector3 RBBox::GetTargetPosition() {
    return transform()->position();
}

}  // namespace Tolvern
