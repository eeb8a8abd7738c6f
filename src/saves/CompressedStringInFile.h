#pragma once
// A text kept in the preferences store under a key. A legacy file at a path of its own
// (enciphered with the older save files' XOR layer, then GZip) is read once, stored under the
// key, and left in place; from then on the key wins. Nothing is written to the file.
#include <optional>
#include <string>
#include <vector>

#include "saves/ISaveObject.h"

namespace Tolvern::Saves {

class CompressedStringInFile : public ISaveObject<std::optional<std::string>> {
public:
    // The key is the path itself (older stores kept the text so).
    explicit CompressedStringInFile(std::string path) : _path(path), _key(std::move(path)) {}
    CompressedStringInFile(std::string path, std::string key) : _path(std::move(path)), _key(std::move(key)) {}

    bool IsSaveExist() override;
    void Save(std::optional<std::string> text) override;
    // None when nothing is stored, or when the legacy file cannot be read (it is then moved
    // aside and logged).
    std::optional<std::string> Load() override;
    void ClearSaveData() override;

    const std::string& Path() const { return _path; }
    const std::string& Key() const { return _key; }

    // The text inside a legacy file's bytes; throws when they are not a deciphered GZip stream.
    static std::string DecodeLegacy(std::vector<uint8_t> fileBytes);

private:
    std::string _path;  // the legacy file
    std::string _key;   // the store's key
};

}  // namespace Tolvern::Saves
