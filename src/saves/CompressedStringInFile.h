#pragma once
// A text kept in the preferences store under a key that is a whole file path. A legacy file at
// that path (enciphered with the older save files' XOR layer, then GZip) is read once, stored
// under the key, and left in place; from then on the key wins. Nothing is written to the file.
#include <optional>
#include <string>
#include <vector>

#include "saves/ISaveObject.h"

namespace Tolvern::Saves {

class CompressedStringInFile : public ISaveObject<std::optional<std::string>> {
public:
    explicit CompressedStringInFile(std::string path) : _path(std::move(path)) {}

    bool IsSaveExist() override;
    void Save(std::optional<std::string> text) override;
    // None when nothing is stored, or when the legacy file cannot be read (it is then moved
    // aside and logged).
    std::optional<std::string> Load() override;
    void ClearSaveData() override;

    const std::string& Path() const { return _path; }

    // The text inside a legacy file's bytes; throws when they are not a deciphered GZip stream.
    static std::string DecodeLegacy(std::vector<uint8_t> fileBytes);

private:
    std::string _path;
};

}  // namespace Tolvern::Saves
