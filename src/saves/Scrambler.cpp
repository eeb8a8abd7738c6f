#include "saves/Scrambler.h"

#include <cctype>

#include "engine/codec/Base64.h"
#include "engine/codec/Crypto.h"
#include "engine/core/Exceptions.h"

namespace Tolvern::Saves {

namespace {

Scrambler::Settings& Mutable() {
    static Scrambler::Settings settings;
    return settings;
}

struct KeyAndVector {
    engine::Bytes key, iv;
};

KeyAndVector Derive(std::string_view pass, std::string_view sol, std::string_view algorithm, int passIter,
                    std::string_view initVec, int keySize) {
    if (algorithm != "SHA1") throw engine::ArgumentException("Unsupported hash algorithm.");
    if (keySize <= 0 || keySize % 8 != 0) throw engine::ArgumentException("Invalid key size.");
    KeyAndVector kv;
    kv.key = engine::PasswordDeriveBytes::GetBytes(pass, sol, passIter, keySize / 8);
    kv.iv = engine::ToBytes(initVec);
    return kv;
}

bool AllOf(std::string_view s, int (*pred)(int)) {
    for (unsigned char c : s)
        if (c > 0x7F || !pred(c)) return false;
    return true;
}

}  // namespace

std::string Scrambler::Encrypt(std::string_view ishText, std::string_view pass, std::string_view sol,
                               std::string_view cryptographicAlgorithm, int passIter,
                               std::string_view initVec, int keySize) {
    if (ishText.empty()) return "";
    KeyAndVector kv = Derive(pass, sol, cryptographicAlgorithm, passIter, initVec, keySize);
    engine::Bytes cipher = engine::Aes::EncryptCbc(engine::ToBytes(ishText), kv.key, kv.iv);
    return engine::Base64::Encode(cipher);
}

std::string Scrambler::Decrypt(std::string_view ciphText, std::string_view pass, std::string_view sol,
                               std::string_view cryptographicAlgorithm, int passIter,
                               std::string_view initVec, int keySize) {
    if (ciphText.empty()) return "";
    engine::Bytes cipher = engine::Base64::Decode(ciphText);
    KeyAndVector kv = Derive(pass, sol, cryptographicAlgorithm, passIter, initVec, keySize);
    engine::Bytes plain = engine::Aes::DecryptCbc(cipher, kv.key, kv.iv);
    return std::string(plain.begin(), plain.end());
}

const Scrambler::Settings& Scrambler::Current() {
    return Mutable();
}

void Scrambler::Configure(const Settings& settings) {
    bool ok = settings.pass.size() == 6 && AllOf(settings.pass, [](int c) { return std::isupper(c); }) &&
              settings.salt.size() == 5 && AllOf(settings.salt, [](int c) { return std::isalpha(c); }) &&
              settings.initVec.size() == 16 && AllOf(settings.initVec, [](int c) { return std::isprint(c); });
    if (!ok) throw engine::ArgumentException("Invalid save cipher settings.");
    Mutable() = settings;
}

void Scrambler::ResetSettings() {
    Mutable() = Settings();
}

std::string Scrambler::Encrypt(std::string_view text) {
    const Settings& s = Current();
    return Encrypt(text, s.pass, s.salt, s.hash, s.iterations, s.initVec, s.keySize);
}

std::string Scrambler::Decrypt(std::string_view text) {
    const Settings& s = Current();
    return Decrypt(text, s.pass, s.salt, s.hash, s.iterations, s.initVec, s.keySize);
}

}  // namespace Tolvern::Saves
