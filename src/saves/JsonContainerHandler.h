#pragma once
// The loot database document as JSON text in a text save object.
#include <memory>
#include <optional>
#include <string>

#include "saves/ISaveObject.h"
#include "saves/LootSaveFile.h"

namespace Tolvern::Saves {

class JsonContainerHandler : public ISaveObject<std::optional<LootSaveFile>> {
public:
    explicit JsonContainerHandler(std::shared_ptr<ISaveObject<std::optional<std::string>>> fileHandler)
        : _fileHandler(std::move(fileHandler)) {}

    void Save(std::optional<LootSaveFile> file) override;
    // None when no text is stored. Malformed text or a value of the wrong type throws
    // JsonException; the caller decides what becomes of the stored text.
    std::optional<LootSaveFile> Load() override;
    void ClearSaveData() override { _fileHandler->ClearSaveData(); }
    bool IsSaveExist() override { return _fileHandler->IsSaveExist(); }

    static LootSaveFile Parse(const std::string& text);

private:
    std::shared_ptr<ISaveObject<std::optional<std::string>>> _fileHandler;
};

}  // namespace Tolvern::Saves
