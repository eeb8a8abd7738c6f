#pragma once
// The reflective save handler's text cipher: AES-256-CBC with PKCS#7 over the UTF-8 text, the
// key derived from a pass phrase and a salt with the runtime's PBKDF1 extension, the result as
// padded Base64. Files written with one set of values can only be read with the same values,
// so the values come from the save cipher configuration (SaveCipherConfig) rather than
// from the callers. Nothing here logs them.
#include <string>
#include <string_view>

namespace Tolvern::Saves {

class Scrambler {
public:
    // Empty text in, empty text out. The hash must be "SHA1" (the only one the files use).
    static std::string Encrypt(std::string_view ishText, std::string_view pass, std::string_view sol,
                               std::string_view cryptographicAlgorithm, int passIter,
                               std::string_view initVec, int keySize);
    // Malformed Base64 throws FormatException; a wrong key or damaged text throws
    // CryptographicException ("Padding is invalid and cannot be removed.").
    static std::string Decrypt(std::string_view ciphText, std::string_view pass, std::string_view sol,
                               std::string_view cryptographicAlgorithm, int passIter,
                               std::string_view initVec, int keySize);

    // The handler's calls: SHA1, 2 iterations, 256-bit key and the configured pass phrase,
    // salt and vector.
    static std::string Encrypt(std::string_view text);
    static std::string Decrypt(std::string_view text);
};

}  // namespace Tolvern::Saves
