/*
 * Keeps a whole-number balance under a key in the preferences store. Load falls back on an older
 * enciphered file when the key is absent and saves what it reads, so later loads use the key; with
 * neither, the balance is 0.
 */
#include "saves/CurrencyInFile.h"

#include "engine/log/Debug.h"
#include "engine/storage/File.h"
#include "engine/text/Format.h"
#include "saves/EncryptionStream.h"
#include "saves/SaveSupport.h"

namespace Tolvern::Saves {

bool CurrencyInFile::IsSaveExist() {
    return PlayerPrefsExtension::HasKey(_key) || engine::File::Exists(SaveSupport::OlderFilePath(_key));
}

int CurrencyInFile::Load() {
    if (!IsSaveExist()) return 0;
    if (PlayerPrefsExtension::HasKey(_key)) {
        const int value = PlayerPrefsExtension::GetInt(_key, 0);
        // Asking twice with different defaults tells the cases apart: a real 0 answers 0 both
        // times, while an entry that is not a whole number answers 0 and then 1.
        if (value == 0 && PlayerPrefsExtension::GetInt(_key, 1) == 1)  // held, but not as a whole number
            // Left as it is: the next save of the balance replaces it.
            engine::Debug::LogWarning(engine::Format("{0}: the stored balance is not a whole number; it counts as 0", _key));
        return value;
    }
    auto value = SaveSupport::ReadOlderFile<EncryptionStream1>(SaveSupport::OlderFilePath(_key),
                                                               [](engine::BinaryReader& r) {
                                                                   // Still has to be read, as the balance starts after
                                                                   // this byte.
                                                                   r.ReadByte();  // version, unused
                                                                   return r.ReadInt32();
                                                               });
    // Nothing is stored on a failed read, so the 0 does not become the saved balance.
    if (!value) return 0;
    Save(*value);
    return *value;
}

void CurrencyInFile::Save(int value) {
    engine::Debug::Log(engine::Format("保存{0}数据:{1}", _key, value));
    PlayerPrefsExtension::SetInt(_key, value);
}

void CurrencyInFile::ClearSaveData() {
    // Without this the next Load would bring the old balance back from the file.
    engine::File::Delete(SaveSupport::OlderFilePath(_key));
    PlayerPrefsExtension::DeleteKey(_key);
}

}  // namespace Tolvern::Saves
