/*
 * Loads and saves an optional text under a preferences key, with a legacy file as the second
 * source. Load takes the key when it exists; otherwise it deciphers and inflates the file and
 * saves the text under the key, after which the file is no longer consulted.
 */
#include "saves/CompressedStringInFile.h"

#include "engine/codec/GZip.h"
#include "engine/storage/File.h"
#include "engine/storage/Stream.h"
#include "saves/EncryptionStream.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/SaveCipherConfig.h"
#include "saves/SaveSupport.h"

namespace Tolvern::Saves {

bool CompressedStringInFile::IsSaveExist() {
    return PlayerPrefsExtension::HasKey(_key) || engine::File::Exists(_path);
}

void CompressedStringInFile::Save(std::optional<std::string> text) {
    // No text is stored as an empty one, so a later Load gives "" and not none. The reference
    // keeps the temporary alive to the end of the function.
    const std::string& value = text ? *text : std::string();
    SaveSupport::LogSaved(_key, value);
    PlayerPrefsExtension::SetString(_key, value);
}

std::optional<std::string> CompressedStringInFile::Load() {
    if (!IsSaveExist()) return std::nullopt;
    if (PlayerPrefsExtension::HasKey(_key)) return PlayerPrefsExtension::GetString(_key, "");
    std::optional<std::string> text;
    try {
        text = DecodeLegacy(engine::File::ReadAllBytes(_path));
    } catch (const std::exception& e) {
        SaveSupport::LogLoadError(e);
        // An empty name means the file could not be moved, which the message below reports.
        std::string aside = SaveSupport::KeepDamagedFile(_path);
        engine::Debug::LogError(
            "Older loot file '" + _path + "' could not be read; " +
            (aside.empty() ? std::string("it stays in place") : "it is kept as '" + aside + "'") + ".");
        return std::nullopt;
    }
    // Outside the try, so a failure while storing is not mistaken for a damaged file.
    Save(text);
    return text;
}

void CompressedStringInFile::ClearSaveData() {
    if (!IsSaveExist()) return;
    // A file left behind would be read again by the next Load.
    engine::File::Delete(_path);
    PlayerPrefsExtension::DeleteKey(_key);
}

std::string CompressedStringInFile::DecodeLegacy(std::vector<uint8_t> fileBytes) {
    engine::MemoryStream raw(std::move(fileBytes));
    EncryptionStream2 cipher(raw, SaveCipherConfig::XorKey());
    cipher.SetPosition(0);
    // Sized by the enciphered length, then cut to the count actually read; a negative count is
    // taken as zero.
    std::vector<uint8_t> plain(static_cast<size_t>(raw.Length()));
    int got = plain.empty() ? 0 : cipher.Read(plain.data(), 0, static_cast<int>(plain.size()));
    plain.resize(static_cast<size_t>(got < 0 ? 0 : got));
    std::vector<uint8_t> inflated = engine::GZip::Decompress(plain);
    size_t skip = 0;
    // Drops a UTF-8 byte order mark, which would otherwise become part of the text.
    if (inflated.size() >= 3 && inflated[0] == 0xEF && inflated[1] == 0xBB && inflated[2] == 0xBF) skip = 3;
    return std::string(inflated.begin() + static_cast<std::ptrdiff_t>(skip), inflated.end());
}

}  // namespace Tolvern::Saves
