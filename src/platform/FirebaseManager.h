#pragma once
// A scene component of the analytics that has no behaviour: no analytics backend is linked.
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class FirebaseManager : public engine::Behaviour {};

}  // namespace Tolvern
