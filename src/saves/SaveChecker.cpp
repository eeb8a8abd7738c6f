/*
 * Builds its samples in code, sends them through the save handler in one of four forms, and logs
 * what came back. The array switch picks the samples and the private-fields switch picks the
 * matching save and load pair, so a record is read in the form it was written. Both paths end in
 * _loaded, which the final loop prints.
 */
#include "saves/SaveChecker.h"

namespace Tolvern::Saves {

void SaveChecker::Awake() {
    ExampleData single("Single", 7, 3, engine::Vector3(0, -1, 0));
    std::vector<ExampleData> array = {
        ExampleData("First", 1, 10, engine::Vector3(1, 0, 0)),
        ExampleData("Second", 2, 20),
        ExampleData("Third", 3, 30, engine::Vector3(0.5f, 2, -3)),
    };
    _loaded.clear();
    if (_isSerializeArray) {
        std::optional<std::vector<ExampleData>> back;
        if (_isSerializePrivateFields) {
            _saveHandler.SaveArrayWithPrivateMembers(array);
            back = _saveHandler.LoadToArrayWithPrivateMembers(std::vector<ExampleData>(array.size()));
        } else {
            _saveHandler.SaveArray(array);
            back = _saveHandler.LoadToArray(std::vector<ExampleData>(array.size()));
        }
        // When the load gives no array, _loaded stays empty from the clear above and nothing is
        // logged.
        if (back) _loaded = std::move(*back);
    } else {
        ExampleData back;
        if (_isSerializePrivateFields) {
            _saveHandler.SavePrivateFieldsAndProperties(single);
            _saveHandler.LoadPrivateFieldsAndProperties(back);
        } else {
            _saveHandler.SavePublicFieldsWithProperties(single);
            _saveHandler.LoadPublicFieldsWithProperties(back);
        }
        _loaded.push_back(std::move(back));
    }
    for (const ExampleData& record : _loaded) record.DebugData();
}

}  // namespace Tolvern::Saves
