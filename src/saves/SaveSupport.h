#pragma once
// What every save object does the same way: the write log line, reading its stored JSON, and
// reading an older enciphered file. Damaged data never stops a load: a stored text that does
// not parse is copied to "<key>.damaged" in the local store, an older file that cannot be read
// is renamed to "<file>.damaged", and either is logged; the caller then falls back.
#include <exception>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/codec/JsonConvert.h"
#include "engine/log/Debug.h"
#include "engine/storage/BinaryReader.h"
#include "engine/storage/Stream.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/SaveCipherConfig.h"

namespace Tolvern::Saves {

class SaveSupport {
public:
    // "保存" + key + "数据:" + text
    static void LogSaved(const std::string& key, const std::string& text);
    // "错误信息:" + message + ",错误堆栈:" + stack trace, at error level.
    static void LogLoadError(const std::exception& e);
    // The older file of a record: the persistent data folder joined with its name.
    static std::string OlderFilePath(const std::string& fileName);

    // Keeps a text that failed to parse under "<key>.damaged" (or the next free
    // "<key>.damaged.N"; the same text is kept once). Returns the key used.
    static std::string KeepDamagedText(const std::string& key, const std::string& text);
    // Moves an unreadable file aside to "<path>.damaged" (or ".damaged.N"). Returns the new path,
    // or empty when it could not be moved.
    static std::string KeepDamagedFile(const std::string& path);

    // The record stored as JSON under `key`, or nothing when the key is missing, its text is
    // empty, or the text does not parse (logged and kept aside).
    template <class T>
    static std::optional<T> LoadStoredJson(const std::string& key) {
        if (!PlayerPrefsExtension::HasKey(key)) return std::nullopt;
        std::string text = PlayerPrefsExtension::GetString(key, "");
        if (text.empty()) return std::nullopt;
        return ParseStored<T>(key, text);
    }

    // `text` (stored under `key`) as the record, or nothing when it does not parse (logged and
    // kept aside).
    template <class T>
    static std::optional<T> ParseStored(const std::string& key, const std::string& text) {
        try {
            return engine::JsonConvert::DeserializeObject<T>(text);
        } catch (const std::exception& e) {
            LogLoadError(e);
            std::string aside = KeepDamagedText(key, text);
            engine::Debug::LogError("Stored record '" + key +
                                    "' could not be read; its text is kept under '" + aside +
                                    "' and the record falls back to its older form or its default.");
            return std::nullopt;
        }
    }

    // Reads an older file through the cipher layer StreamT with the configured key, from
    // position 0. Any failure while reading (a truncated or damaged file, a version without a
    // reader) is logged, the file is moved aside, and nothing is returned.
    template <class StreamT, class F>
    static auto ReadOlderFile(const std::string& path, F&& read)
        -> std::optional<std::invoke_result_t<F, engine::BinaryReader&>> {
        try {
            engine::FileStream file(path, engine::FileMode::Open, engine::FileAccess::Read);
            StreamT cipher(file, SaveCipherConfig::XorKey());
            engine::BinaryReader reader(cipher);
            cipher.SetPosition(0);
            auto record = read(reader);
            file.Close();
            return record;
        } catch (const std::exception& e) {
            ReportDamagedFile(path, e);
            return std::nullopt;
        }
    }

private:
    static void ReportDamagedFile(const std::string& path, const std::exception& e);
};

// Thrown by an older file's reader for a version byte it has no layout for.
class NoLoaderException : public engine::Exception {
public:
    explicit NoLoaderException(int version)
        : engine::Exception("No loader for ver: " + std::to_string(version)) {}
};

}  // namespace Tolvern::Saves
