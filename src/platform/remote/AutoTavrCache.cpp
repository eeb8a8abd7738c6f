/*
 * Keeps the request queue in memory and writes the whole of it to disk after each change.
 * LoadCache fills the queue from the file, converting the old form or moving an unreadable file
 * aside, and AddRequest calls it when nothing has been loaded yet. Changes go through SaveCache,
 * which converts the queue to JSON and swaps the file in by a rename. Sending order comes from the
 * "time" text of the requests, not from their place in the queue.
 */
#include "platform/remote/AutoTavrCache.h"

#include <array>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/log/Debug.h"
#include "engine/storage/Application.h"
#include "platform/remote/AutoTavrSave.h"
#include "platform/remote/JsonConverter.h"

namespace AT {

namespace {

// "MM/dd/yyyy HH:mm:ss" as a number that orders like the time; 0 (first) when it is not one.
long long TimeKey(const ATMap& request) {
    const ATValue* v = Find(request, "time");
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    // The format has exactly 19 characters, so this check also keeps the fixed positions below
    // inside the string.
    if (!s || s->size() != 19) return 0;
    std::array<int, 6> f{};  // month, day, year, hour, minute, second
    // Each pair is the start and length of a number in the text, in the order of f; the year, for
    // instance, is the four characters from index 6.
    static constexpr std::array<std::pair<int, int>, 6> kAt = {{{0, 2}, {3, 2}, {6, 4}, {11, 2}, {14, 2}, {17, 2}}};
    for (size_t i = 0; i < kAt.size(); ++i) {
        int n = 0;
        for (int c = 0; c < kAt[i].second; ++c) {
            const char ch = (*s)[static_cast<size_t>(kAt[i].first + c)];
            if (ch < '0' || ch > '9') return 0;
            n = n * 10 + (ch - '0');
        }
        f[i] = n;
    }
    // The year goes first and each later field takes two decimal digits, so comparing numbers
    // compares times: "03/15/2024 08:05:09" gives 20240315080509. That is too large for an int,
    // hence the cast before the first multiplication.
    return ((((static_cast<long long>(f[2]) * 100 + f[0]) * 100 + f[1]) * 100 + f[3]) * 100 + f[4]) * 100 + f[5];
}

}  // namespace

std::filesystem::path AutoTavrCache::FilePath() {
    const std::string folder = engine::Application::persistentDataPath();
    if (engine::Application::platform == engine::RuntimePlatform::IPhonePlayer)
        return std::filesystem::path(folder) / _iosSavePath;
    // Joined as strings because _fileName begins with a slash; the path operator / would take it
    // as an absolute path and drop the folder.
    return std::filesystem::path(folder + _fileName);
}

bool AutoTavrCache::IsCacheExist() {
    std::error_code ec;
    return std::filesystem::is_regular_file(FilePath(), ec);
}

void AutoTavrCache::CreateCacheFile() {
    std::error_code ec;
    std::filesystem::create_directories(FilePath().parent_path(), ec);
    // The unnamed stream creates an empty file and closes it at once; LoadCache reads an empty
    // file as an empty queue.
    std::ofstream(FilePath(), std::ios::binary | std::ios::trunc);
}

bool AutoTavrCache::ReadCache(std::string& text) {
    std::ifstream in(FilePath(), std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

bool AutoTavrCache::WriteCache(const std::string& text) {
    const std::filesystem::path path = FilePath();
    std::filesystem::path temp = path;
    // The temporary file lies in the same folder as the target, so the rename stays on one file
    // system and can replace the old file in one step.
    temp += ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    {
        // The inner block closes the stream before the rename, since some platforms refuse to
        // rename an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        // A failed write, such as on a full disk, removes the temporary file and leaves the
        // previous queue file as it was.
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

void AutoTavrCache::DeleteCache() {
    std::error_code ec;
    std::filesystem::remove(FilePath(), ec);
}

std::vector<ATMap> AutoTavrCache::ConvertOldRequests(const std::string& data) {
    std::vector<ATMap> requests;
    // The old form is encoded twice: the outer array gives texts, and each text is parsed again as
    // a request.
    for (const std::string& text : JsonConverter::ConvertJsonToList(data))
        requests.push_back(JsonConverter::ConvertJsonToDictionary(text));
    return requests;
}

void AutoTavrCache::MoveAside(const std::string& why) {
    std::filesystem::path aside = FilePath();
    aside += kUnreadableSuffix;
    std::error_code ec;
    std::filesystem::rename(FilePath(), aside, ec);
    engine::Debug::LogWarning("AT warning: the request queue " + FilePath().string() + " cannot be read (" + why +
                              "); it was moved to " + aside.string() + " and the queue starts empty");
}

void AutoTavrCache::LoadCache() {
    _requests.clear();
    // Set before any early return, so a failed load is not tried again by AddRequest and the queue
    // simply starts empty.
    _loaded = true;
    if (!IsCacheExist()) {
        CreateCacheFile();
        return;
    }
    std::string text;
    if (!ReadCache(text)) {
        MoveAside("it cannot be opened");
        return;
    }
    if (text.empty()) return;
    try {
        // The old form is assumed only when a first start is recorded but no version is; a fresh
        // install or a stored version means the current form.
        if (!AutoTavrSave::ExistFirstStart() || AutoTavrSave::ExistVersion()) {
            _requests = JsonConverter::ConvertJsonToRequestsList(text);
        } else {
            _requests = ConvertOldRequests(text);
            SaveCache();
        }
    } catch (const std::exception& e) {
        // The conversion may already have filled the queue when something throws, so it is emptied
        // before the file is moved.
        _requests.clear();
        MoveAside(e.what());
        return;
    }
    AddDelay();
}

void AutoTavrCache::AddRequest(ATMap request, bool withDelay) {
    if (!_loaded) LoadCache();
    if (withDelay) Set(request, "delay", int32_t{0});
    _requests.push_back(std::move(request));
    SaveCache();
}

void AutoTavrCache::AddDelay() {
    for (ATMap& r : _requests)
        if (!Find(r, "delay")) Set(r, "delay", int32_t{0});
    SaveCache();
}

void AutoTavrCache::AddCohort(const std::string& cohort) {
    for (ATMap& r : _requests) Set(r, "cohort", cohort);
    SaveCache();
}

size_t AutoTavrCache::RemoveRequest(const std::string& hash) {
    const size_t removed = std::erase_if(_requests, [&](const ATMap& r) {
        const ATValue* h = Find(r, "hash");
        const std::string* s = h ? std::get_if<std::string>(h) : nullptr;
        // A request without a text "hash" never matches and stays queued.
        return s && *s == hash;
    });
    SaveCache();
    return removed;
}

ATMap AutoTavrCache::GetOldestRequest() {
    size_t best = 0;
    long long bestKey = TimeKey(_requests[0]);
    for (size_t i = 1; i < _requests.size(); ++i) {
        const long long k = TimeKey(_requests[i]);
        // The strict comparison keeps the earlier entry on a tie: keys 5, 3, 3 pick index 1. A
        // request with an unreadable time has key 0 and so goes ahead of dated ones.
        if (k < bestKey) {
            best = i;
            bestKey = k;
        }
    }
    return _requests[best];
}

bool AutoTavrCache::SaveCache() {
    try {
        // A conversion error becomes false here, before WriteCache has touched the disk.
        return WriteCache(JsonConverter::ConvertRequestsListToJson(_requests));
    } catch (const std::exception&) {
        return false;
    }
}

void AutoTavrCache::Clear() {
    if (!IsCacheExist()) return;
    engine::Debug::Log("Cache Clear");
    // Only the file goes; the next SaveCache writes the requests still in memory back to it.
    DeleteCache();
}

}  // namespace AT
