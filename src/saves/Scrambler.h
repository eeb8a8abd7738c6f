#pragma once
// The reflective save handler's text cipher: AES-256-CBC with PKCS#7 over the UTF-8 text, the
// key derived from a pass phrase and a salt with the runtime's PBKDF1 extension, the result as
// padded Base64. Files written with one set of values can only be read with the same values,
// so the values live in a setting (defaults below) rather than in the callers. Nothing here
// logs them.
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

    // The values every handler file is written with. Replace them at start-up from the
    // build's configuration; the defaults keep files of earlier builds readable.
    struct Settings {
        std::string pass = "TRVLNX";
        std::string salt = "kSalz";
        std::string initVec = "Tv7#q9Lm2@xR4pZe";
        std::string hash = "SHA1";
        int iterations = 2;
        int keySize = 256;
    };
    static const Settings& Current();
    // Pass phrase: 6 upper-case ASCII letters; salt: 5 ASCII letters; vector: 16 printable
    // ASCII characters. Anything else throws ArgumentException and keeps the old values.
    static void Configure(const Settings& settings);
    static void ResetSettings();

    // The handler's calls: Encrypt/Decrypt with the current settings.
    static std::string Encrypt(std::string_view text);
    static std::string Decrypt(std::string_view text);
};

}  // namespace Tolvern::Saves
