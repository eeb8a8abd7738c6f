#pragma once
// Hashing and ciphers over OpenSSL: SHA-1, AES-256-CBC with PKCS#7 padding, and the runtime's
// password-derived bytes (PBKDF1 with its extension for keys longer than one hash).
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

class Sha1 {
public:
    static Bytes Hash(const Bytes& data);
    static Bytes Hash(std::string_view data);
};

class Aes {
public:
    // key 16, 24 or 32 bytes and iv 16 bytes, else ArgumentException.
    static Bytes EncryptCbc(const Bytes& plain, const Bytes& key, const Bytes& iv);
    // Bad padding or a length that is not whole blocks throws CryptographicException
    // ("Padding is invalid and cannot be removed.").
    static Bytes DecryptCbc(const Bytes& cipher, const Bytes& key, const Bytes& iv);
};

class PasswordDeriveBytes {
public:
    // SHA-1 over (password || salt) `iterations` - 1 times gives B; the key stream is SHA1(B),
    // SHA1("1" || B), SHA1("2" || B), ... cut to `count` bytes.
    static Bytes GetBytes(std::string_view password, std::string_view salt, int iterations, int count);
};

}  // namespace engine
