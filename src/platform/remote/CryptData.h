#pragma once
// The remote-configuration SDK's store files: a version byte, a record count and the records
// (a type byte, the key, the value), all scrambled with the save files' repeating 8-byte key
// from the first byte of the file.
//
//   type 1: 64-bit float   type 2: boolean (one byte)   type 3: text   type 4: 32-bit integer
//
// Integers are written as 64-bit floats (type 4 is only ever read); values of other kinds are
// skipped. A store that is missing, short, malformed (a record of an unknown type included) or
// of a format version other than 1 reads as none.
//
// The scrambling key is the save files' 8-byte vector: it is part of the file format, shared
// by every reader and writer of these files, and no secret.
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/remote/ATValue.h"

namespace AT {

class CryptData {
public:
    CryptData() = delete;

    // Writes the store; any failure is dropped (a file left short reads as absent).
    static void Save(const ATMap& dictionaryToSave, const std::filesystem::path& path, uint8_t version,
                     int bufferSize = 1024);
    // The 8-byte scrambling key.
    static const std::vector<uint8_t>& _vector();
    static std::optional<ATMap> Load(const std::filesystem::path& path);
    // The file exists and all of its records read.
    static bool ExistsSave(const std::filesystem::path& path);
    static void ClearSave(const std::filesystem::path& path);

    // The unscrambled bytes a store of this map is made of (also what Save scrambles).
    static std::vector<uint8_t> Serialize(const ATMap& map, uint8_t version);
    // The map of unscrambled store bytes, or none.
    static std::optional<ATMap> Deserialize(const std::vector<uint8_t>& plain);
};

}  // namespace AT
