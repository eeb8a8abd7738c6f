#pragma once
#include "match/SpawnPoint.h"

namespace Tolvern {

// A tower place of its team.
class BasePoint : public SpawnPoint {};

}  // namespace Tolvern
