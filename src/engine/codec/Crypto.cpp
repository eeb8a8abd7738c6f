/*
 * Wraps OpenSSL's EVP calls and turns their failure codes into the engine's exceptions. Both AES
 * directions go through Run, which takes its cipher from CipherFor and lets OpenSSL add or check
 * the padding. PasswordDeriveBytes builds its key stream from repeated Sha1 calls.
 */
#include "engine/codec/Crypto.h"

#include <openssl/evp.h>

#include <memory>
#include <string>

#include "engine/core/Exceptions.h"

namespace engine {
namespace {

// Lets unique_ptr free the context on every way out of Run, the throws included.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

const EVP_CIPHER* CipherFor(const Bytes& key, const Bytes& iv) {
    // OpenSSL gets only a pointer to the IV and reads one 16-byte block from it, so the size must
    // be checked here.
    if (iv.size() != 16)
        throw ArgumentException(
            "Specified initialization vector (IV) does not match the block size for this algorithm.");
    switch (key.size()) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            throw ArgumentException("Specified key is not a valid size for this algorithm.");
    }
}

Bytes Run(const Bytes& in, const Bytes& key, const Bytes& iv, bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(key, iv);
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        throw CryptographicException();
    }
    // Padding adds 1 to 16 bytes, so the result fits with room to spare.
    Bytes out(in.size() + 32);
    int len = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &len, in.data(), static_cast<int>(in.size())) != 1) {
        throw CryptographicException();
    }
    // The final call writes the last block after the len bytes already there. When decrypting, it
    // also checks and strips the padding, so damaged input shows up here.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + len, &tail) != 1) {
        // OpenSSL fails the same way for a partial block and for bad padding; the input length
        // tells them apart.
        if (!encrypt && in.size() % 16 != 0) {
            throw CryptographicException("Length of the data to decrypt is invalid.");
        }
        throw CryptographicException("Padding is invalid and cannot be removed.");
    }
    out.resize(static_cast<size_t>(len + tail));
    return out;
}

}  // namespace

Bytes Sha1::Hash(const Bytes& data) {
    Bytes out(20);
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &len, EVP_sha1(), nullptr) != 1)
        throw CryptographicException();
    return out;
}

Bytes Sha1::Hash(std::string_view data) {
    return Hash(ToBytes(data));
}

Bytes Aes::EncryptCbc(const Bytes& plain, const Bytes& key, const Bytes& iv) {
    return Run(plain, key, iv, true);
}
Bytes Aes::DecryptCbc(const Bytes& cipher, const Bytes& key, const Bytes& iv) {
    return Run(cipher, key, iv, false);
}

Bytes PasswordDeriveBytes::GetBytes(std::string_view password, std::string_view salt, int iterations,
                                    int count) {
    if (iterations < 1)
        throw ArgumentOutOfRangeException("Positive number required.\nParameter name: iterations");
    Bytes base = ToBytes(std::string(password) + std::string(salt));
    // One hash fewer than asked, because the loop below applies the last one to each block.
    for (int i = 0; i < iterations - 1; ++i) base = Sha1::Hash(base);
    Bytes out;
    // The first block is the base alone; later ones put the counter in front as decimal text, "1",
    // "2" and so on. For 32 bytes the loop runs twice, making 40, and the resize drops 8.
    for (int counter = 0; static_cast<int>(out.size()) < count; ++counter) {
        Bytes block;
        if (counter > 0) {
            std::string prefix = std::to_string(counter);
            block.assign(prefix.begin(), prefix.end());
        }
        block.insert(block.end(), base.begin(), base.end());
        Bytes h = Sha1::Hash(block);
        out.insert(out.end(), h.begin(), h.end());
    }
    out.resize(static_cast<size_t>(count));
    return out;
}

}  // namespace engine
