#pragma once
// Whether storage writes wait for the disk: File's writes sync the file and its folder, and the
// preferences store commits in SQLite's full synchronous mode. On from start-up and after
// Engine::Reset. Only the fuzz targets turn it off, to run thousands of writes a second; a write
// that does not wait can be lost to a power cut (never torn: files are still replaced whole).
namespace engine {

class StorageSync {
public:
    static bool Enabled();
    // Takes effect with the next write, in the open store as in later ones.
    static void Set(bool on);
    static void Reset();
};

}  // namespace engine
