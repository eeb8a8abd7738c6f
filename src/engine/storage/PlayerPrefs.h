#pragma once
// The preferences store: typed values (int32, float, text) by key, kept in an SQLite file
// ("prefs.db") in the data folder. Every write is committed durably before it returns, so a
// crash or a kill never loses a value whose setter returned. A write the file cannot take
// (another process holds the lock, the disk is full) is kept in memory, in order: reads see it
// at once, the next write and Close() try it again, and PendingKeys() names what is still kept.
//
// A key holds one typed value: setting it with another type replaces it, and reading it as a
// type it was not set with answers the default. Keys and values are arbitrary byte strings
// (any text, "?", trailing blanks, NULs); values have no size bound.
//
// The store opens lazily, on first use, in the data folder of that moment; start-up opens it
// explicitly so that a failure stops the program before anything runs. A file SQLite reports
// damaged (not a database, malformed) is moved aside intact and a new store starts; a file that
// cannot be written (tried with a write transaction) or a folder that cannot be made is an open
// failure; any failure is retried a few times after short pauses and then thrown as
// PlayerPrefsOpenError, from Open or from the call that opened lazily, and the file is never
// touched. A lock held by another process does not fail the open (the values can be read).
// Close() folds the write-ahead log into the file, so that a copy of prefs.db alone is a whole
// backup, and drops the connection; the next use re-opens in the then-current folder.
// Calls are serialised internally; game code calls them from the main thread.
//
// A batch gathers several writes into one commit: between BeginBatch and the matching EndBatch
// (batches nest; the outermost end commits) writes are seen by every read of this process at
// once but reach the file together, in one transaction synced once, so a crash or a kill leaves
// all of them or none. Close() and the engine's reset commit a batch still open.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The store could not be opened and its file is not damaged (another process holds its lock,
// the folder may not be written, the disk is full): the file is left exactly as it is, and
// start-up has to stop rather than run on an empty store.
class PlayerPrefsOpenError : public std::runtime_error {
public:
    PlayerPrefsOpenError(std::filesystem::path file, std::string reason)
        : std::runtime_error("PlayerPrefs: cannot open the store " + file.string() + ": " + reason),
          file_(std::move(file)),
          reason_(std::move(reason)) {}
    const std::filesystem::path& file() const { return file_; }
    const std::string& reason() const { return reason_; }

private:
    std::filesystem::path file_;
    std::string reason_;
};

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes are already durable; this retries kept writes and folds the write-ahead log into
    // the main file.
    static void Save();
    // The keys whose latest writes are kept in memory because the file did not take them
    // (or, inside a batch, have not been committed yet).
    static std::vector<std::string> PendingKeys();

    // Writes from here to the matching EndBatch are committed together (see above).
    static void BeginBatch();
    static void EndBatch();
    static bool InBatch();
    // For a writer that stores the latest state of something changed many times in one batch
    // (a whole document): inside a batch it runs once, at the outermost end, just before the
    // commit, and a later call with the same name replaces the earlier one; outside a batch it
    // runs at once. Close() and the engine's reset run the writers still waiting.
    static void WriteBeforeCommit(std::string_view name, std::function<void()> writer);
    // Commits whatever an unfinished batch holds and leaves batching (the engine's reset).
    static void EndAllBatches();
    // How many transactions have been committed to the file since start-up (each one a synced
    // commit while StorageSync is on): for measurements, never for game logic.
    static uint64_t Commits();
    // Tests: called after each write (set, delete, delete-all) is taken, before any commit of it,
    // with the key written (empty for delete-all). One listener; the engine's reset removes it.
    static void SetWriteListener(std::function<void(std::string_view key)> listener);

    // The type a key was last set with, for code that copies values between stores.
    enum class ValueType { None, Int, Float, String };
    static ValueType TypeOf(std::string_view key);
    // Every key in the store, oldest first.
    static std::vector<std::string> Keys();

    // Opens the store in `folder` (created when missing), closing any open one. Throws
    // PlayerPrefsOpenError when it cannot.
    static void Open(const std::filesystem::path& folder);
    // Tries the kept writes a last time (waiting up to a second for a lock), checkpoints and
    // closes the store; the next call re-opens it in the current data folder. Answers the keys
    // whose writes were still not saved (they are dropped): empty when everything is in the file.
    static std::vector<std::string> Close();
    // The file of the open store, or empty when the store is closed.
    static std::filesystem::path StorePath();
    // A count that changes whenever a read could answer differently: with every write (set,
    // delete, delete-all), open and close of the store. Readers may keep what they read while
    // it stays the same. Reading it never opens the store.
    static uint64_t Generation();

    // For test harnesses that replay every state a crash can leave: called on the writing
    // thread after each commit that reached the file (one write, or the kept writes flushed
    // together), with the store's lock held; it may read the store but not write it. One
    // observer at a time; an empty one removes it. Close() keeps it.
    using CommitObserver = std::function<void()>;
    static void SetCommitObserver(CommitObserver observer);
    static constexpr const char* kFileName = "prefs.db";
};

// A batch for the life of a scope (or of the object that holds it).
class PlayerPrefsBatch {
public:
    PlayerPrefsBatch() { PlayerPrefs::BeginBatch(); }
    ~PlayerPrefsBatch() { PlayerPrefs::EndBatch(); }
    PlayerPrefsBatch(const PlayerPrefsBatch&) = delete;
    PlayerPrefsBatch& operator=(const PlayerPrefsBatch&) = delete;
};

}  // namespace engine
