#pragma once
// Writes older save files the way earlier versions did: values through the binary writer,
// enciphered with the configured stream key, in the data folder under the record's name.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/BinaryWriter.h"
#include "engine/storage/File.h"
#include "engine/storage/Stream.h"
#include "saves/EncryptionStream.h"
#include "saves/SaveCipherConfig.h"
#include "saves/SaveSupport.h"

namespace Tolvern::Saves::testing {

// The enciphered bytes of whatever `write` puts through a binary writer.
inline std::vector<uint8_t> OlderFileBytes(const std::function<void(engine::BinaryWriter&)>& write) {
    engine::MemoryStream plain;
    engine::BinaryWriter w(plain);
    write(w);
    std::vector<uint8_t> bytes = plain.ToArray();
    engine::MemoryStream out;
    XorCipherStream cipher(out, SaveCipherConfig::XorKey());
    if (!bytes.empty()) cipher.Write(bytes.data(), 0, static_cast<int>(bytes.size()));
    return out.ToArray();
}

inline std::string WriteOlderFile(const std::string& name,
                                  const std::function<void(engine::BinaryWriter&)>& write) {
    std::string path = SaveSupport::OlderFilePath(name);
    engine::File::WriteAllBytes(path, OlderFileBytes(write));
    return path;
}

inline std::string WriteOlderFileBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = SaveSupport::OlderFilePath(name);
    engine::File::WriteAllBytes(path, bytes);
    return path;
}

}  // namespace Tolvern::Saves::testing
