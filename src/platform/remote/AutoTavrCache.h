#pragma once
// The request queue of the remote-configuration SDK, mirrored to "ATCache.json" in the
// persistent data folder ("AutoTavr/ATCache.json" there on iOS) so that nothing queued is lost
// when the game ends, is killed or has no network. The file is an indented JSON array of the
// request objects in queue order; it is replaced whole, through a temporary file and a rename,
// so a process killed while writing leaves the previous queue or the new one, never half of one.
// Earlier versions wrote an array of texts, each one request as JSON; such a file is read and
// rewritten in the current form at start. A file that cannot be read at all is moved aside
// (one warning) and the queue starts empty.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/remote/ATValue.h"

namespace AT {

class AutoTavrCache {
public:
    AutoTavrCache() = delete;

    static constexpr const char* _fileName = "/ATCache.json";
    static constexpr const char* _iosSavePath = "AutoTavr/ATCache.json";
    static constexpr const char* _iosSaveDirectory = "AutoTavr";
    // Where an unreadable queue file is moved, beside it.
    static constexpr const char* kUnreadableSuffix = ".unreadable";

    static void LoadCache();
    static bool IsLoaded() { return _loaded; }
    // Loads the queue first if needed; with `withDelay` the request gets "delay" 0.
    static void AddRequest(ATMap request, bool withDelay);
    // Every queued request without "delay" gets 0.
    static void AddDelay();
    // Sets "cohort" on every queued request.
    static void AddCohort(const std::string& cohort);
    // Removes every queued request with this "hash"; how many went.
    static size_t RemoveRequest(const std::string& hash);
    // A copy of the request with the earliest "time"; on equal times the one queued first. The
    // queue must not be empty.
    static ATMap GetOldestRequest();
    static bool HasCacheRequest() { return !_requests.empty(); }
    static const std::vector<ATMap>& Requests() { return _requests; }
    // Writes the whole queue; a failure leaves the queue in memory as it is.
    static bool SaveCache();
    // Deletes the file (logging "Cache Clear"); the queue in memory stays.
    static void Clear();

    static std::filesystem::path FilePath();
    static void ResetStatics() {
        _requests.clear();
        _loaded = false;
    }

private:
    static bool IsCacheExist();
    static void CreateCacheFile();
    static bool ReadCache(std::string& text);
    static bool WriteCache(const std::string& text);
    static void DeleteCache();
    static std::vector<ATMap> ConvertOldRequests(const std::string& data);
    static void MoveAside(const std::string& why);

    static inline std::vector<ATMap> _requests;
    static inline bool _loaded = false;
};

}  // namespace AT
