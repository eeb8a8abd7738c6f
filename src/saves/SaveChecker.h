#pragma once
// Developer self-test of the reflective save handler: when created it saves one sample record
// or an array of three, in the form its two switches choose, reads them back and logs each.
#include <vector>

#include "core/ExampleData.h"
#include "engine/scene/Behaviour.h"
#include "saves/SaveHandler.h"

namespace Tolvern::Saves {

class SaveChecker : public engine::MonoBehaviour {
public:
    bool _isSerializeArray = false;
    bool _isSerializePrivateFields = false;

    void Awake() override;

    // The records the last check read back (one, or the array), for whoever inspects the run.
    const std::vector<ExampleData>& Loaded() const { return _loaded; }

private:
    SaveHandler _saveHandler;
    std::vector<ExampleData> _loaded;
};

}  // namespace Tolvern::Saves
