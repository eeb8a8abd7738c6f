#pragma once
// Whole-file helpers. Every write replaces the file atomically: the bytes go to a temporary
// file beside it, are synced, renamed over the target and the folder is synced, so a crash
// leaves either the old or the new file, never a torn one.
//
// Failures throw the runtime's exceptions: FileNotFoundException for a missing file to read,
// IOException otherwise.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class File {
public:
    static bool Exists(const std::string& path);
    // A missing file is fine.
    static void Delete(const std::string& path);
    // Text with a byte-order mark (UTF-8, UTF-16 LE/BE, UTF-32 LE) is decoded by it, else taken
    // as UTF-8; the result is UTF-8 without the mark. Invalid bytes are passed on unchanged.
    static std::string ReadAllText(const std::string& path);
    // UTF-8 without a byte-order mark.
    static void WriteAllText(const std::string& path, std::string_view text);
    static std::vector<uint8_t> ReadAllBytes(const std::string& path);
    static void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    static void WriteAllBytes(const std::string& path, const void* data, size_t size);
};

class Directory {
public:
    static bool Exists(const std::string& path);
    // Creates the folder and every missing parent; an existing folder is fine.
    static void CreateDirectory(const std::string& path);
    // The parent folder's path, or empty for a root or a bare name.
    static std::string GetParent(const std::string& path);
};

}  // namespace engine
