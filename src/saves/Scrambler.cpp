/*
 * Turns text into the Base64 form of its AES-CBC cipher and back. Both directions go through
 * Derive, so equal arguments give the same key and vector; the one-argument forms fill in the
 * configured values and hand on to the long ones.
 */
#include "saves/Scrambler.h"

#include "engine/codec/Base64.h"
#include "engine/codec/Crypto.h"
#include "engine/core/Exceptions.h"
#include "saves/SaveCipherConfig.h"

namespace Tolvern::Saves {

namespace {

struct KeyAndVector {
    engine::Bytes key, iv;
};

// keySize counts bits: 256 gives 32 key bytes. Only the key is derived; the vector is the bytes of
// initVec as they stand, so it has to be 16 long, one AES block.
KeyAndVector Derive(std::string_view pass, std::string_view sol, std::string_view algorithm, int passIter,
                    std::string_view initVec, int keySize) {
    if (algorithm != "SHA1") throw engine::ArgumentException("Unsupported hash algorithm.");
    if (keySize <= 0 || keySize % 8 != 0) throw engine::ArgumentException("Invalid key size.");
    KeyAndVector kv;
    kv.key = engine::PasswordDeriveBytes::GetBytes(pass, sol, passIter, keySize / 8);
    kv.iv = engine::ToBytes(initVec);
    return kv;
}

}  // namespace

std::string Scrambler::Encrypt(std::string_view ishText, std::string_view pass, std::string_view sol,
                               std::string_view cryptographicAlgorithm, int passIter,
                               std::string_view initVec, int keySize) {
    // Without this return, padding would turn empty text into a full block, 24 Base64 characters.
    if (ishText.empty()) return "";
    KeyAndVector kv = Derive(pass, sol, cryptographicAlgorithm, passIter, initVec, keySize);
    engine::Bytes cipher = engine::Aes::EncryptCbc(engine::ToBytes(ishText), kv.key, kv.iv);
    return engine::Base64::Encode(cipher);
}

std::string Scrambler::Decrypt(std::string_view ciphText, std::string_view pass, std::string_view sol,
                               std::string_view cryptographicAlgorithm, int passIter,
                               std::string_view initVec, int keySize) {
    if (ciphText.empty()) return "";
    // Decoded before Derive runs, so malformed Base64 is reported ahead of an unsupported hash or
    // key size.
    engine::Bytes cipher = engine::Base64::Decode(ciphText);
    KeyAndVector kv = Derive(pass, sol, cryptographicAlgorithm, passIter, initVec, keySize);
    engine::Bytes plain = engine::Aes::DecryptCbc(cipher, kv.key, kv.iv);
    return std::string(plain.begin(), plain.end());
}

// The algorithm, iteration count and key size must equal those in Decrypt below, or stored files
// stop being readable.
std::string Scrambler::Encrypt(std::string_view text) {
    return Encrypt(text, SaveCipherConfig::ScramblerPass(), SaveCipherConfig::ScramblerSalt(), "SHA1", 2,
                   SaveCipherConfig::ScramblerIV(), 256);
}

std::string Scrambler::Decrypt(std::string_view text) {
    return Decrypt(text, SaveCipherConfig::ScramblerPass(), SaveCipherConfig::ScramblerSalt(), "SHA1", 2,
                   SaveCipherConfig::ScramblerIV(), 256);
}

}  // namespace Tolvern::Saves
