/*
 * Passes each call straight to the preferences store under the one key.
 */
#include "saves/IntInPlayerPrefs.h"

#include "saves/PlayerPrefsExtension.h"

namespace Tolvern::Saves {

bool IntInPlayerPrefs::IsSaveExist() {
    return PlayerPrefsExtension::HasKey(_key);
}
// A missing key reads as 0, just like a stored 0; IsSaveExist tells them apart.
int IntInPlayerPrefs::Load() {
    return PlayerPrefsExtension::GetInt(_key, 0);
}
void IntInPlayerPrefs::Save(int value) {
    PlayerPrefsExtension::SetInt(_key, value);
}
void IntInPlayerPrefs::ClearSaveData() {
    if (PlayerPrefsExtension::HasKey(_key)) PlayerPrefsExtension::DeleteKey(_key);
}

}  // namespace Tolvern::Saves
