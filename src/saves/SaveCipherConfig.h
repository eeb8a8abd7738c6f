#pragma once
// Key material of the older save files' ciphers. Each value is one configuration setting read
// from the environment when the game starts (and again after the engine's reset), falling back
// to the value the game has always used (also before the game starts), so files
// written by earlier versions stay readable while a build can move the material out of the
// program. The values are never logged; an invalid setting logs only its variable name.
//
//   TOLVERN_SAVE_XOR_KEY     8 bytes as 16 hex digits   (stream cipher of the older files)
//   TOLVERN_SAVE_AES_KEY     32 bytes as 64 hex digits  (AES of the older skin file)
//   TOLVERN_SAVE_AES_IV      16 bytes as 32 hex digits
//   TOLVERN_SCRAMBLER_PASS   6 upper-case letters       (text cipher of the save handler)
//   TOLVERN_SCRAMBLER_SALT   5 ASCII letters
//   TOLVERN_SCRAMBLER_IV     16 printable ASCII characters
#include <string>

#include "engine/codec/Crypto.h"

namespace Tolvern::Saves {

class SaveCipherConfig {
public:
    static const engine::Bytes& XorKey();
    static const engine::Bytes& AesKey();
    static const engine::Bytes& AesIV();
    static const std::string& ScramblerPass();
    static const std::string& ScramblerSalt();
    static const std::string& ScramblerIV();

    // Registers Start with the game state, and a reset that drops the values (from the game's
    // set-up).
    static void Register();
    // Reads every value from the environment into the game state.
    static void Start();
    // Re-reads every value from the environment (tests change it); before the game starts
    // the built-in values stay.
    static void Reload();
};

}  // namespace Tolvern::Saves
